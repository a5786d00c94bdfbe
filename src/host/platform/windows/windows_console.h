// Diagnostic output of the Windows program: the console of the parent process, or a new one under a debugger.
#pragma once

namespace zivora::host {

// A program started from Explorer without a debugger gets no console.
void attachConsole();
void openDebugConsole();

}  // namespace zivora::host
