#include "CCmdUI.h"
#include "CTessaryApp.h"
#include "MessageText.h"
#include "ProgramLanguage.h"
#include "ProgramText.h"
#include "resource.h"

// The texts are shown in the language chosen before this start; the messages built from
// patterns are translated through the same step.
void CTessaryApp::StartLanguage() {
    const Language chosen =
        GetProfile() != nullptr ? LanguageChoice::Read(*GetProfile()) : Language::Chinese;
    m_pLanguage = std::make_unique<ProgramLanguage>(chosen);
    MessageText::SetTextLookup(&ProgramText::Utf8);
}

void CTessaryApp::OnLanguageChinese() { ChooseLanguage(Language::Chinese); }

void CTessaryApp::OnLanguageEnglish() { ChooseLanguage(Language::English); }

// Applied at the next start, since the window's texts are built once. The user is told so in
// the chosen language, unless it is the one already shown.
void CTessaryApp::ChooseLanguage(Language language) {
    IProfile* profile = GetProfile();
    if (profile == nullptr || LanguageChoice::Read(*profile) == language) return;
    LanguageChoice::Write(*profile, language);
    if (m_pLanguage && m_pLanguage->Shown() == language) return;
    Tell(ProgramLanguage::StringIn(language, IDS_LANGUAGE_NEXT_START).toStdString(),
         IUserDialogs::Icon::Information);
}

// The check marks the language chosen for the next start.
void CTessaryApp::OnUpdateLanguage(CCmdUI* pCmdUI) {
    const Language item =
        pCmdUI->m_nID == ID_LANGUAGE_ENGLISH ? Language::English : Language::Chinese;
    const bool chosen = GetProfile() != nullptr && LanguageChoice::Read(*GetProfile()) == item;
    pCmdUI->Enable(true);
    pCmdUI->SetCheck(chosen ? 1 : 0);
}
