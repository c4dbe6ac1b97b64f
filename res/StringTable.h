// The program's own texts that belong to no command (the commands' prompts
// and tooltips are in the command table, Commands.h).
#pragma once

inline constexpr const char* kAppTitle = "VORLEN";                // 57344
inline constexpr const char* kIdleMessage = "For Help, press F1"; // 57345
