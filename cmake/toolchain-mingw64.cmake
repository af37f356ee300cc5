# Cross build for 64-bit Windows with the posix-thread flavour of mingw-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZSUITE_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${ZSUITE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZSUITE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ZSUITE_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZSUITE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test and tool executables run under Wine through this wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine/wine-run.sh)
