# ZivoraPro, the host program; included from src/CMakeLists.txt. The Windows pieces (console,
# COM, title bar, icon, manifest, version block) are built on Windows only.
add_executable(ZivoraPro host/main.cpp host/first_frame_marker.h)
if(WIN32)
  target_sources(ZivoraPro PRIVATE
    host/platform/windows/windows_console.cpp
    host/platform/windows/com_apartment.cpp
    host/platform/windows/title_bar_theme.cpp
    host/platform/windows/zivora_pro.rc
    host/platform/windows/zivora_pro.manifest)
  set_target_properties(ZivoraPro PROPERTIES WIN32_EXECUTABLE ON)
  target_link_libraries(ZivoraPro PRIVATE dwmapi ole32 advapi32)
endif()
target_link_libraries(ZivoraPro PRIVATE app)
zivora_warnings(ZivoraPro)
