# Settings shared by every module of the suite.

# Narrow literals are Shift-JIS at run time; sources stay UTF-8. The project's own code
# builds without warnings, and keeps it that way (SQLite and GoogleTest are not ours).
function(zsuite_module target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:-finput-charset=UTF-8 -fexec-charset=CP932 -Wall -Wextra -Werror>)
  target_compile_definitions(${target} PRIVATE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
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
