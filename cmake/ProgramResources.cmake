# The resources of a program: its icons (and start-up picture) are drawn at build time by
# tools/resgen from the table in resources/<Program>/icons.txt into
# <build>/resources/<Program>/<program>_resources.rc, which the program's own .rc includes.
#
#   zsuite_program_resources(<target> <Program> [SPLASH NAME,WIDTH,HEIGHT,TITLE])
function(zsuite_program_resources target program)
  cmake_parse_arguments(R "" "SPLASH" "" ${ARGN})
  string(TOLOWER ${program} lower)
  set(src ${CMAKE_SOURCE_DIR}/resources/${program})
  set(gen ${CMAKE_BINARY_DIR}/resources/${program})
  set(rc ${gen}/${lower}_resources.rc)
  set(splash_args)
  if(R_SPLASH)
    set(splash_args --splash ${R_SPLASH})
  endif()
  file(GLOB generator ${CMAKE_SOURCE_DIR}/tools/resgen/*.py)
  add_custom_command(
    OUTPUT ${rc}
    COMMAND ${ZSUITE_PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/resgen/program_resources.py
            --icons ${src}/icons.txt ${splash_args} --out ${gen} --rc ${rc}
    DEPENDS ${src}/icons.txt ${generator}
    COMMENT "Drawing ${program}'s icons"
    VERBATIM)
  add_custom_target(${target}_resources DEPENDS ${rc})
  add_dependencies(${target} ${target}_resources)
  target_sources(${target} PRIVATE ${src}/${program}.rc)
  set_source_files_properties(${src}/${program}.rc PROPERTIES
    INCLUDE_DIRECTORIES ${gen}
    OBJECT_DEPENDS ${rc})
endfunction()
