#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

// The application's one printer: its choice of printer, paper and output file carries over
// from one print, preview or print setup to the next.
class CAppPrinter {
public:
    static CAppPrinter& Instance();

    QPrinter& Printer();
    // Sends the output to a PDF file instead of a printer; an empty name goes back to the
    // printer (or to no output on a machine without one).
    void SetOutputFileName(const QString& path);
    // The print dialog in its setup role on the application's printer: the printer (or a PDF
    // file), paper and orientation chosen there hold for the next print and preview. False
    // when cancelled.
    bool DoPrintSetup(QWidget* parent);

    // Pages shown at once in the print preview (1 or 2), kept as the application's
    // "PreviewPages" setting.
    int PreviewPages() const;
    void SetPreviewPages(int pages);

private:
    CAppPrinter();
    ~CAppPrinter();

    std::unique_ptr<QPrinter> m_printer;
};
