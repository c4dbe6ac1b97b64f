// Checks of the command table made while compiling: a row that breaks them
// does not build.
#include "res/Commands.h"

namespace {

constexpr bool EveryIdOnce() {
    for (const CommandSpec& a : kCommands) {
        int seen = 0;
        for (const CommandSpec& b : kCommands)
            seen += a.id == b.id;
        // The inner loop meets the row itself too, so a unique number gives 1 and one shared by
        // two rows gives 2.
        if (seen != 1)
            return false;
    }
    return true;
}

constexpr bool EveryButtonOnce() {
    for (int n = 1; n <= kOpsButtonCount; ++n) {
        int seen = 0;
        for (const CommandSpec& c : kCommands)
            seen += c.button.number == n;
        if (seen != 1)
            return false;
    }
    // The loop above looks only for 1 to kOpsButtonCount, so a button numbered 26 or -1 would pass
    // it unnoticed. A row must also name a picture sheet exactly when its number is not 0.
    for (const CommandSpec& c : kCommands)
        if (c.button.number < 0 || c.button.number > kOpsButtonCount ||
            (c.button.number != 0) != (c.button.sheet != nullptr))
            return false;
    return true;
}

constexpr bool EveryMenuKnown() {
    for (const CommandSpec& c : kCommands) {
        // Menu::None has no entry in kMenus, so without this skip a row such as ID_NUMPAD would
        // fail the search below.
        if (c.menu == Menu::None)
            continue;
        bool known = false;
        for (const MenuSpec& m : kMenus)
            known = known || m.menu == c.menu;
        if (!known)
            return false;
    }
    return true;
}

static_assert(EveryIdOnce(), "a command number has two rows");
static_assert(EveryButtonOnce(), "Operations Bar buttons must be numbered 1 to 25, once each");
static_assert(EveryMenuKnown(), "a row names a menu that kMenus lacks");

} // namespace
