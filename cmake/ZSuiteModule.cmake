# Settings shared by every module of the suite.

# Narrow literals are Shift-JIS at run time; sources stay UTF-8. The project's own code
# builds without warnings, and keeps it that way (SQLite and GoogleTest are not ours).
function(zsuite_module target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:-finput-charset=UTF-8 -fexec-charset=CP932 -Wall -Wextra -Werror>)
  target_compile_definitions(${target} PRIVATE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "STATIC_LIBRARY")
    zsuite_precompile(${target})
  endif()
endfunction()

# The Windows and standard headers nearly every unit includes. Parsing them takes most of
# a unit's compile time, so each library parses them once, into a precompiled header
# (the test programs share one, see tests/CMakeLists.txt). Units still include what they
# use; the precompiled header only saves the parsing.
set(ZSUITE_PCH_HEADERS
  <windows.h> <algorithm> <cstdio> <cstdlib> <cstring> <map> <memory> <set> <string>
  <vector>)
#
# GCC 12 reports its flow-based bounds warnings inside the standard headers when they come
# from a precompiled header (it keeps them quiet when the same headers are parsed), so
# with a precompiled header those three warnings stay warnings instead of errors.
set(ZSUITE_PCH_OPTIONS
  -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=stringop-overread)
function(zsuite_precompile target)
  foreach(header IN LISTS ZSUITE_PCH_HEADERS ARGN)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${ZSUITE_PCH_OPTIONS}>)
endfunction()

# A GUI program: windows subsystem, linked against the framework.
function(zsuite_program target)
  zsuite_module(${target})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()

# The mingw runtime DLLs travel with the modules, so the output folder runs as it is.
function(zsuite_copy_mingw_runtime)
  set(dlls)
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "mingw runtime ${name} not found")
    endif()
    get_filename_component(path "${path}" REALPATH)
    list(APPEND dlls "${path}")
  endforeach()
  file(MAKE_DIRECTORY ${ZSUITE_BIN_DIR})
  file(COPY ${dlls} DESTINATION ${ZSUITE_BIN_DIR})
endfunction()

# A build tree made before the test programs and stand-ins moved out of build/bin still holds
# them there: everything in build/bin that is not shipped is removed at configure time, so the
# check of the shipped files (tools/check-shipped-files.py) sees only what builds write there.
function(zsuite_remove_unshipped_leftovers)
  file(STRINGS ${CMAKE_SOURCE_DIR}/tools/shipped-files.txt shipped REGEX "^[^#]")
  file(GLOB present RELATIVE ${ZSUITE_BIN_DIR} ${ZSUITE_BIN_DIR}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST shipped AND NOT IS_DIRECTORY ${ZSUITE_BIN_DIR}/${name})
      file(REMOVE ${ZSUITE_BIN_DIR}/${name})
    endif()
  endforeach()
endfunction()

# A stand-in or development tool: built into build/standins, never shipped.
function(zsuite_standin_output target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZSUITE_STANDIN_DIR})
endfunction()
