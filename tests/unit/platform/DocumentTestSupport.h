#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CArchive.h"
#include "CAtomicFile.h"
#include "CCommandLineInfo.h"
#include "CDocument.h"
#include "CRecentFileList.h"
#include "CSingleDocTemplate.h"
#include "CWinApp.h"
#include "DiskWrites.h"
#include "FakeUserDialogs.h"
#include "FilePath.h"
#include "FrameworkIds.h"
#include "IDocumentObserver.h"
#include "MemoryProfile.h"
#include "TempFolder.h"

// The test program's document template; the framework gives the id no meaning of its own.
inline constexpr unsigned kTestTemplateId = 128;

// A save file that takes a number of bytes and then fails every write with the given cause.
class FailingAtomicFile : public CAtomicFile {
public:
    FailingAtomicFile(std::size_t budget, int cause, std::size_t* accepted, OpenFunction openFile)
        : CAtomicFile(std::move(openFile)),
          m_budget(budget),
          m_cause(cause),
          m_accepted(accepted) {}
    int Write(const char* data, std::size_t size) override {
        if (*m_accepted + size > m_budget) return m_cause;
        *m_accepted += size;
        return CAtomicFile::Write(data, size);
    }

private:
    std::size_t m_budget;
    int m_cause;
    std::size_t* m_accepted;
};

// A document whose contents are one text, which its Serialize writes.
class TestDocument : public CDocument {
public:
    std::string m_text = "2|1|\n01|02|\n";
    int m_loads = 0;
    bool m_throwWhileStoring = false;
    // Like the map document: a new document only forgets its path and file.
    bool m_newForgetsPathOnly = false;
    std::optional<std::pair<std::size_t, int>> m_failWritesAfter;
    std::size_t m_acceptedBeforeFailure = 0;
    // How the save file opens its files and puts their bytes on the disk.
    CAtomicFile::OpenFunction m_openFile = CAtomicFile::OpenWithTheSystem;
    WriteFunction m_writeFile = WriteAllWithTheSystem;
    // Asked before each save writes, as a document's own checks are: false stops it.
    std::function<bool(TestDocument&, const std::string& pathName)> m_saveCheck;
    // The filter chosen in the Save As dialog, as each save's writing saw it.
    std::vector<std::optional<std::size_t>> m_filtersWritten;

    bool OnSaveDocument(const std::string& pathName) override {
        if (m_saveCheck && !m_saveCheck(*this, pathName)) return false;
        return CDocument::OnSaveDocument(pathName);
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsLoading()) {
            ++m_loads;
            return;
        }
        m_filtersWritten.push_back(ChosenSaveAsFilter());
        // In small pieces, as a real writer does, so the archive fills and flushes its buffer.
        constexpr std::size_t kPiece = 1024;
        for (std::size_t at = 0; at < m_text.size(); at += kPiece) {
            if (m_throwWhileStoring && at >= m_text.size() / 2) {
                throw std::runtime_error("out of luck");
            }
            ar.WriteString(m_text.substr(at, kPiece));
        }
    }
    bool OnNewDocument() override {
        if (!m_newForgetsPathOnly) return CDocument::OnNewDocument();
        m_strPathName.clear();
        ForgetDiskFile();
        return true;
    }

protected:
    std::unique_ptr<CAtomicFile> CreateSaveFile() override {
        std::unique_ptr<CAtomicFile> file;
        if (m_failWritesAfter) {
            file = std::make_unique<FailingAtomicFile>(m_failWritesAfter->first,
                                                       m_failWritesAfter->second,
                                                       &m_acceptedBeforeFailure, m_openFile);
        } else {
            file = std::make_unique<CAtomicFile>(m_openFile);
        }
        file->SetDiskCalls(m_writeFile, SyncWithTheSystem);
        return file;
    }
};

// A view that writes down what the document told it and the title at that moment.
class RecordingView : public IDocumentObserver {
public:
    explicit RecordingView(CDocument& document) : m_document(document) {}
    void OnInitialUpdate() override { m_updates.push_back(m_document.GetTitle()); }
    void OnTitleChanged() override { m_titles.push_back(m_document.GetTitle()); }
    void OnDocumentClosed() override { ++m_closed; }

    std::vector<std::string> m_updates;
    std::vector<std::string> m_titles;
    int m_closed = 0;

private:
    CDocument& m_document;
};

class TestApp : public CWinApp {
public:
    int m_closeRequests = 0;
    int m_shellPrints = 0;

protected:
    void CloseMainWindow() override { ++m_closeRequests; }
    void PrintFromShell(const CCommandLineInfo&) override { ++m_shellPrints; }
};

// An application with a scripted user, settings in memory, a four-file recent list and a
// template that makes a TestDocument with one recording view; plus a folder to save into.
class DocumentTest : public testing::Test {
protected:
    DocumentTest() {
        m_app.SetUserDialogs(&m_user);
        m_app.SetProfile(&m_profile);
        m_app.LoadStdProfileSettings(4);
        m_app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(
            kTestTemplateId, [] { return std::make_unique<TestDocument>(); },
            [this](CDocument& document) { return MakeFrame(document); }));
    }

    void SetUp() override {
        ASSERT_TRUE(m_folder.IsValid() && m_state.IsValid());
        m_app.SetStateFolder(StateFolder());
    }
    // The program's folder in the user's state folder, made by the first save that needs it.
    std::string StateFolder() const { return m_state.Path("org/app"); }

    bool MakeFrame(CDocument& document) {
        ++m_framesMade;
        if (!m_frameSucceeds) return false;
        m_view = std::make_unique<RecordingView>(document);
        document.AddObserver(m_view.get());
        return true;
    }

    // Starts the program's document as start-up does.
    TestDocument& StartNew() {
        m_app.OnFileNew();
        return Doc();
    }
    TestDocument& Doc() { return *static_cast<TestDocument*>(m_app.GetDocument()); }

    // A document that was saved to name once and then changed.
    TestDocument& SavedAndChanged(const std::string& name) {
        TestDocument& doc = StartNew();
        m_user.m_saveAsAnswers.push_back(m_folder.Path(name));
        doc.OnFileSaveAs();
        doc.SetModifiedFlag(true);
        ClearRecords();
        return doc;
    }

    void ClearRecords() {
        m_user.m_questions.clear();
        m_user.m_messages.clear();
        m_user.m_saveAsRequests.clear();
    }

    std::vector<std::string> RecentFiles() const {
        std::vector<std::string> paths;
        const CRecentFileList& list = *m_app.GetRecentFileList();
        for (std::size_t i = 0; i < list.GetCount(); ++i) paths.push_back(list[i]);
        return paths;
    }

    TempFolder m_folder;
    TempFolder m_state;
    FakeUserDialogs m_user;
    MemoryProfile m_profile;
    TestApp m_app;
    std::unique_ptr<RecordingView> m_view;
    bool m_frameSucceeds = true;
    int m_framesMade = 0;
};
