#pragma once

#include "CTessaryDoc.h"

// One edit of the document from construction to destruction, so that a gesture cut short by an
// exception (a fill that ran out of memory for its bookkeeping) still closes its step, keeping
// what it wrote undoable.
class EditBracket {
public:
    EditBracket(CTessaryDoc& doc, EditKind kind) : m_doc(doc) { m_doc.BeginEdit(kind); }
    ~EditBracket() { m_doc.EndEdit(); }
    EditBracket(const EditBracket&) = delete;
    EditBracket& operator=(const EditBracket&) = delete;

private:
    CTessaryDoc& m_doc;
};
