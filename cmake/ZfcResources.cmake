# The resources of ZFC.dll: icons, the cursor, the PNG glyphs and the sounds are made at build time from
# the text sources in resources/ZFC by tools/resgen, with the loading pop-ups' animated
# picture wait.gif beside the programs; windres compiles them with the menus of ZFC.rc and
# the SVG pictures beside it.

# Debian's Python has python3-pil; a Python of another installation may not.
find_program(ZSUITE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ZSUITE_PYTHON)
  find_program(ZSUITE_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${ZSUITE_PYTHON} -c "import PIL" RESULT_VARIABLE pil_missing
                OUTPUT_QUIET ERROR_QUIET)
if(pil_missing)
  message(FATAL_ERROR "${ZSUITE_PYTHON} cannot import PIL: install python3-pil")
endif()

function(zfc_add_resources target)
  set(src ${CMAKE_SOURCE_DIR}/resources/ZFC)
  set(gen ${CMAKE_BINARY_DIR}/resources/ZFC)
  file(GLOB generator ${CMAKE_SOURCE_DIR}/tools/resgen/*.py)
  add_custom_command(
    OUTPUT ${gen}/zfc_resources.rc ${ZSUITE_BIN_DIR}/wait.gif
    COMMAND ${ZSUITE_PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/resgen/zfc_resources.py
            --icons ${src}/icons.txt --pictures ${src}/pictures.txt --sounds ${src}/sounds.txt
            --out ${gen} --wait-gif ${ZSUITE_BIN_DIR}/wait.gif
    DEPENDS ${src}/icons.txt ${src}/pictures.txt ${src}/sounds.txt ${generator}
    COMMENT "Drawing ZFC's icons and pictures and making its sounds"
    VERBATIM)
  add_custom_target(${target}_resources DEPENDS ${gen}/zfc_resources.rc ${ZSUITE_BIN_DIR}/wait.gif)
  add_dependencies(${target} ${target}_resources)
  target_sources(${target} PRIVATE ${src}/ZFC.rc)
  set_source_files_properties(${src}/ZFC.rc PROPERTIES
    INCLUDE_DIRECTORIES "${gen};${src}"
    OBJECT_DEPENDS "${gen}/zfc_resources.rc;${src}/house.svg;${src}/magnifier.svg")
endfunction()
