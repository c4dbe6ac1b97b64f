// The string table: for each command, the status-bar prompt and, after a
// line break, the tooltip.
#pragma once

#include <string>

// The whole entry for a command ("" when it has none).
const char* LoadString(int id);
// The part before the line break: the status-bar prompt.
std::string PromptOf(int id);
// The part after the line break: the tooltip ("" when there is none).
std::string TooltipOf(int id);

inline constexpr const char* kAppTitle = "VORLEN";                // 57344
inline constexpr const char* kIdleMessage = "For Help, press F1"; // 57345
