# zsuite_add_subdirs(<name>...): adds each named folder that has a CMakeLists.txt, and
# re-runs CMake when such a folder appears later (a new subsystem or test group).
function(zsuite_add_subdirs)
  file(GLOB present CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    else()
      # Said once per configure, so a folder misspelt here or not yet written is visible.
      file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
      message(STATUS "Skipping ${where}: no CMakeLists.txt yet")
    endif()
  endforeach()
endfunction()
