// Stands in for the message boxes: records every text with its type and the
// texts its Copy and Copy as LaTeX buttons would give, and gives the queued answers in turn. A
// notice (OK only) is answered OK; a question with no answer queued is answered with the reply that
// changes least (Cancel) and, for a strict recorder, fails the test.
#pragma once

#include "seams/MessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace test_support {

class MessageRecorder {
public:
    struct Shown {
        std::string text;
        unsigned type;
        // What the box's Copy button gives; empty when it has none.
        std::string copyText;
        // What its Copy as LaTeX button gives; empty when it has none.
        std::string latexText;
    };

    explicit MessageRecorder(bool strict = false) {
        m_previous = SetMessageBoxHandler([this, strict](const std::string& text, unsigned type,
                                                         const std::string& copyText,
                                                         const std::string& latexText) {
            shown.push_back({text, type, copyText, latexText});
            if ((type & kMessageBoxButtons) == MB_OK)
                return static_cast<int>(IDOK);
            if (answers.empty()) {
                if (strict)
                    ADD_FAILURE() << "unexpected question: " << text;
                return static_cast<int>(IDCANCEL);
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~MessageRecorder() { SetMessageBoxHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : shown)
            texts.push_back(s.text);
        return texts;
    }

    std::vector<Shown> shown;
    std::deque<int> answers;

private:
    MessageBoxHandler m_previous;
};

} // namespace test_support
