/*
 * Joins the parent's console, or opens one under a debugger and points the C and C++ output
 * streams at it.
 */
#include "host/platform/windows/windows_console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace zivora::host {

namespace {

void reopenOnConsole(FILE* stream, int descriptor) {
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) _dup2(_fileno(stdout), descriptor);
}

}  // namespace

void attachConsole() {
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) openDebugConsole();
}

void openDebugConsole() {
  // Fails when the process already has a console; the streams then stay as they are.
  if (!::AllocConsole()) return;
  reopenOnConsole(stdout, 1);
  reopenOnConsole(stderr, 2);
  std::ios::sync_with_stdio();
}

}  // namespace zivora::host
