#include "CAppPrinter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "CWinApp.h"

namespace {

constexpr char kPrintSetupTitle[] = "Print Setup";
constexpr char kOk[] = "OK";

// The print dialog without what only a print job asks (copies, page range): printer, paper,
// orientation and output file are what the setup chooses.
void MakeSetupDialog(QPrintDialog& dialog) {
    dialog.setWindowTitle(QString::fromLatin1(kPrintSetupTitle));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr) return;
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setText(QString::fromLatin1(kOk));
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole) button->hide();
    }
}

}  // namespace

CAppPrinter::CAppPrinter() = default;
CAppPrinter::~CAppPrinter() = default;

CAppPrinter& CAppPrinter::Instance() {
    static CAppPrinter printer;
    return printer;
}

QPrinter& CAppPrinter::Printer() {
    // Made on first use, as a printer needs the GUI, and let go with the GUI. At the printer's
    // own resolution, so that a page holds as many map pixels as the printer has dots.
    if (m_printer == nullptr) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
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
    QPrintDialog dialog(&Printer(), parent);
    MakeSetupDialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}

int CAppPrinter::PreviewPages() const {
    const CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_nNumPreviewPages == 2 ? 2 : 1;
}

void CAppPrinter::SetPreviewPages(int pages) {
    if (CWinApp* app = AfxGetApp()) app->m_nNumPreviewPages = pages == 2 ? 2 : 1;
}
