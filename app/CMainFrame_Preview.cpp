#include <QMenuBar>
#include <QShortcut>

#include "CMainFrame.h"
#include "CPreviewView.h"
#include "ProgramText.h"
#include "resource.h"

bool CMainFrame::BeginPreview(std::unique_ptr<CPreviewView> preview) {
    if (preview == nullptr || IsPreviewing()) return false;
    // The splitter stays a hidden child of the frame, its panes and sizes as they are.
    takeCentralWidget();
    m_wndSplitter.setParent(this);
    m_wndSplitter.hide();
    m_pPreview = std::move(preview);
    setCentralWidget(m_pPreview.get());
    connect(m_pPreview.get(), &CPreviewView::closeRequested, this, &CMainFrame::EndPreview);
    SetPreviewMode(true);
    m_pPreview->show();
    m_pPreview->setFocus(Qt::OtherFocusReason);
    return true;
}

void CMainFrame::EndPreview() {
    if (!IsPreviewing()) return;
    takeCentralWidget();
    setCentralWidget(&m_wndSplitter);
    m_wndSplitter.show();
    SetPreviewMode(false);
    // The preview may be closing from inside one of its own buttons.
    m_pPreview.release()->deleteLater();
    SetActiveView(m_pActiveView);
}

// The frame's menu, tool bars and accelerator keys run commands of the views, which the preview
// hides: they give way while it shows. The status bar stays, with the preview's close prompt.
void CMainFrame::SetPreviewMode(bool preview) {
    if (preview) {
        m_toolBarShownBeforePreview = !m_wndToolBar.isHidden();
        m_editToolBarShownBeforePreview = !m_wndEditToolBar.isHidden();
        m_wndToolBar.hide();
        m_wndEditToolBar.hide();
        m_keysDisabledForPreview.clear();
        for (QShortcut* key : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
            if (!key->isEnabled()) continue;
            key->setEnabled(false);
            m_keysDisabledForPreview.push_back(key);
        }
    } else {
        m_wndToolBar.setVisible(m_toolBarShownBeforePreview);
        m_wndEditToolBar.setVisible(m_editToolBarShownBeforePreview);
        for (QShortcut* key : m_keysDisabledForPreview) key->setEnabled(true);
        m_keysDisabledForPreview.clear();
    }
    menuBar()->setVisible(!preview);
    m_wndStatusBar.SetIdleText(preview ? ProgramText::Prompt(AFX_IDS_PREVIEW_CLOSE)
                                       : ProgramText::String(AFX_IDS_IDLEMESSAGE));
    m_wndStatusBar.ShowIdleText();
}
