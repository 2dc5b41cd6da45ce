# Turns assets/ into what the programs read from the folder "assets" beside them.

file(GLOB settings CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/assets/settings/*)
foreach(file IN LISTS settings)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${PROJECT_BINARY_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/${file})
  list(APPEND built_assets ${PROJECT_BINARY_DIR}/${file})
endforeach()

add_custom_target(assets ALL DEPENDS ${built_assets})
