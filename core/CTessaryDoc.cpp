#include "core/CTessaryDoc.h"

#include "platform/base/CArchive.h"

void CTessaryDoc::Serialize(CArchive& ar) {
    if (ar.IsLoading()) return;
}
