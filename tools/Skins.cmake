# The skins' pictures: skin_pictures draws each skin's ball offscreen with the game's renderer
# into content/Skins (and a sheet of every skin in a level's colours into build/skin-preview).
# Authoring program, desktop only.
if(NOT BALL_ISLE_WEB AND TARGET PkgConfig::SDL2 AND TARGET PkgConfig::EPOXY)
  add_executable(skin_pictures ${CMAKE_CURRENT_LIST_DIR}/skins/SkinPictures.cpp)
  target_link_libraries(skin_pictures PRIVATE level tool_pictures)
endif()
