// The message seam: every message box and question of the program goes
// through AfxMessageBox. The application installs a handler that shows a
// real dialog; tests install one that records the texts and answers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// Buttons and icons of a message box; combine one of each.
enum MessageBoxType : unsigned {
    MB_OK = 0x00,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
inline constexpr unsigned kMessageBoxButtons = 0x0F;
inline constexpr unsigned kMessageBoxIcons = 0xF0;

// The button that closed a message box.
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// What shows a message box: receives the text, the type, the copy text
// (empty when the box offers nothing to copy) and the LaTeX copy text
// (empty when the box offers no LaTeX), and returns the answer. It is made
// from a callable taking all four, or from one taking only the text, the
// type and the copy text, or only the text and the type, for handlers that
// have no use for the rest.
class MessageBoxHandler {
    template <typename F>
    static constexpr bool kIsOther = !std::is_same_v<std::decay_t<F>, MessageBoxHandler>;
    template <typename F>
    static constexpr bool kTakesAll = std::is_invocable_r_v<int, F&, const std::string&, unsigned,
                                                            const std::string&, const std::string&>;
    template <typename F> static constexpr bool kTakesLatexText = (kIsOther<F> && kTakesAll<F>);
    template <typename F>
    static constexpr bool kTakesCopyText =
        kIsOther<F> && !kTakesLatexText<F> &&
        std::is_invocable_r_v<int, F&, const std::string&, unsigned, const std::string&>;
    template <typename F>
    static constexpr bool kTakesTextAndType =
        kIsOther<F> && !kTakesLatexText<F> && !kTakesCopyText<F> &&
        std::is_invocable_r_v<int, F&, const std::string&, unsigned>;

public:
    using Function = std::function<int(const std::string& text, unsigned type,
                                       const std::string& copyText, const std::string& latexText)>;

    MessageBoxHandler() = default;
    MessageBoxHandler(std::nullptr_t) {}

    template <typename F, std::enable_if_t<kTakesLatexText<F>, int> = 0>
    MessageBoxHandler(F f) : m_function(std::move(f)) {}

    template <typename F, std::enable_if_t<kTakesCopyText<F>, int> = 0>
    MessageBoxHandler(F f)
        : m_function([f = std::move(f)](const std::string& text, unsigned type,
                                        const std::string& copyText, const std::string&) mutable {
              return f(text, type, copyText);
          }) {}

    template <typename F, std::enable_if_t<kTakesTextAndType<F>, int> = 0>
    MessageBoxHandler(F f)
        : m_function([f = std::move(f)](const std::string& text, unsigned type, const std::string&,
                                        const std::string&) mutable { return f(text, type); }) {}

    explicit operator bool() const { return static_cast<bool>(m_function); }
    int operator()(const std::string& text, unsigned type, const std::string& copyText,
                   const std::string& latexText) const {
        return m_function(text, type, copyText, latexText);
    }

private:
    Function m_function;
};

// Shows `text` with the buttons and icon of `type` and returns the answer.
// A box given a `copyText` offers a Copy button that puts that text on the
// clipboard (the whole of a value the text shows shortened, say); one
// given a `latexText` offers a Copy as LaTeX button that puts that text on
// the clipboard.
// Without a handler nothing is shown and the answer is the one that changes
// least: OK, No, or Cancel.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK, const std::string& copyText = {},
                  const std::string& latexText = {});

// Installs a handler and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
