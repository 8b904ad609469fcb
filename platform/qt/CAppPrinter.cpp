#include "platform/qt/CAppPrinter.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>

#include "platform/base/CWinApp.h"

CAppPrinter::CAppPrinter() = default;
CAppPrinter::~CAppPrinter() = default;

CAppPrinter& CAppPrinter::Instance() {
    static CAppPrinter printer;
    return printer;
}

QPrinter& CAppPrinter::Printer() {
    // Made on first use, as a printer needs the GUI, and let go with the GUI.
    if (m_printer == nullptr) {
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        qAddPostRoutine([] { Instance().m_printer.reset(); });
    }
    return *m_printer;
}

void CAppPrinter::SetOutputFileName(const QString& path) {
    QPrinter& printer = Printer();
    if (!path.isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

bool CAppPrinter::DoPrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&Printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

int CAppPrinter::PreviewPages() const {
    const CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_nNumPreviewPages == 2 ? 2 : 1;
}

void CAppPrinter::SetPreviewPages(int pages) {
    if (CWinApp* app = AfxGetApp()) app->m_nNumPreviewPages = pages == 2 ? 2 : 1;
}
