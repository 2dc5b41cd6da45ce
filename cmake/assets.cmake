# Turns assets/ into what the programs read from the folder "assets" beside them:
#
#   assets/art/**/NAME.svg   ->  art/NAME.png, at twice the size
#   assets/sounds/NAME.sox   ->  sounds/NAME.wav (build_sound.sh describes the recipes)
#   assets/settings/FILE     ->  settings/FILE

find_program(RSVG_CONVERT_PROGRAM rsvg-convert REQUIRED)
find_program(SOX_PROGRAM sox REQUIRED)

set(asset_sources ${PROJECT_SOURCE_DIR}/assets)
set(asset_folder ${PROJECT_BINARY_DIR}/assets)
set(sound_builder ${CMAKE_CURRENT_LIST_DIR}/build_sound.sh)
set(built_assets "")
file(MAKE_DIRECTORY ${asset_folder}/art ${asset_folder}/sounds ${asset_folder}/settings)

file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${asset_sources}/art/*.svg)
foreach(drawing IN LISTS drawings)
  cmake_path(GET drawing STEM LAST_ONLY name)
  set(output ${asset_folder}/art/${name}.png)
  if(output IN_LIST built_assets)
    message(WARNING "Pictures are found by name, and another drawing already has the name of ${drawing}")
    continue()
  endif()
  add_custom_command(OUTPUT ${output} COMMAND ${RSVG_CONVERT_PROGRAM} --zoom 2 --output ${output} ${drawing}
                     DEPENDS ${drawing} COMMENT "Drawing ${name}" VERBATIM)
  list(APPEND built_assets ${output})
endforeach()

file(GLOB recipes CONFIGURE_DEPENDS ${asset_sources}/sounds/*.sox)
foreach(recipe IN LISTS recipes)
  cmake_path(GET recipe STEM LAST_ONLY name)
  set(output ${asset_folder}/sounds/${name}.wav)
  add_custom_command(OUTPUT ${output} COMMAND sh ${sound_builder} ${recipe} ${output}
                     DEPENDS ${recipe} ${sound_builder} COMMENT "Mixing ${name}" VERBATIM)
  list(APPEND built_assets ${output})
endforeach()

file(GLOB settings CONFIGURE_DEPENDS RELATIVE ${asset_sources} ${asset_sources}/settings/*)
foreach(file IN LISTS settings)
  add_custom_command(OUTPUT ${asset_folder}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${asset_sources}/${file} ${asset_folder}/${file}
                     DEPENDS ${asset_sources}/${file} VERBATIM)
  list(APPEND built_assets ${asset_folder}/${file})
endforeach()

# What a deleted source left behind would hide a missing asset until the next fresh build.
file(GLOB leftovers ${asset_folder}/*/*)
list(REMOVE_ITEM leftovers ${built_assets})
if(leftovers)
  file(REMOVE ${leftovers})
endif()

add_custom_target(assets ALL DEPENDS ${built_assets})
