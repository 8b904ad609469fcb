#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "IUserDialogs.h"

// A user who answers from a script and remembers everything the program showed; the one
// stand-in for the user's dialogs in the unit and GUI tests.
class FakeUserDialogs : public IUserDialogs {
public:
    struct Message {
        std::string text;
        Icon icon;
        bool underWaitCursor;
    };

    // Queued answers; an unscripted question is a test error and answers Cancel.
    std::deque<Answer> m_answers;
    std::deque<std::optional<std::string>> m_saveAsAnswers;
    // The filter chosen with each name given; without one, the filter the dialog started with.
    std::deque<std::size_t> m_saveAsFilters;

    std::vector<std::string> m_questions;
    std::vector<Message> m_messages;
    std::vector<SaveAsRequest> m_saveAsRequests;
    int m_waitDepth = 0;
    int m_waitCursorsShown = 0;
    int m_unscripted = 0;
    // Runs as each message arrives, for a test that looks at the screen at that moment.
    std::function<void(const Message&)> m_onMessage;

    Answer AskYesNoCancel(const std::string& text) override {
        m_questions.push_back(text);
        return Next(m_answers, Answer::Cancel);
    }
    // Takes its answer from the same queue; an unscripted one answers No.
    Answer AskYesNo(const std::string& text) override {
        m_questions.push_back(text);
        const Answer answer = Next(m_answers, Answer::No);
        return answer == Answer::Yes ? Answer::Yes : Answer::No;
    }
    // From the same queue too; an unscripted one answers Cancel.
    Answer AskYesCancel(const std::string& text) override {
        m_questions.push_back(text);
        const Answer answer = Next(m_answers, Answer::Cancel);
        return answer == Answer::Yes ? Answer::Yes : Answer::Cancel;
    }
    void ShowMessage(const std::string& text, Icon icon) override {
        m_messages.push_back({text, icon, m_waitDepth > 0});
        if (m_onMessage) m_onMessage(m_messages.back());
    }
    std::optional<SaveAsAnswer> AskSaveAsFileName(const SaveAsRequest& request) override {
        m_saveAsRequests.push_back(request);
        std::optional<std::string> name = Next(m_saveAsAnswers, std::optional<std::string>());
        if (!name) return std::nullopt;
        std::size_t filter = request.selectedFilter;
        if (!m_saveAsFilters.empty()) {
            filter = m_saveAsFilters.front();
            m_saveAsFilters.pop_front();
        }
        return SaveAsAnswer{std::move(*name), filter};
    }
    void BeginWaitCursor() override {
        ++m_waitDepth;
        ++m_waitCursorsShown;
    }
    void EndWaitCursor() override { --m_waitDepth; }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const Message& message : m_messages) texts.push_back(message.text);
        return texts;
    }

private:
    template <class T>
    T Next(std::deque<T>& queue, T fallback) {
        if (queue.empty()) {
            ++m_unscripted;
            return fallback;
        }
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};
