# The animal templates: animal_templates writes content/AnimalPrefabMine from the part lists of
# tools/animals/AnimalShapes.cpp; animal_preview draws each template offscreen as balls and as
# its model, and with --pictures writes content/AnimalCutMine. Authoring programs, desktop only.
if(NOT BALL_ISLE_WEB)
  add_executable(animal_templates
    ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalTemplates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalShapes.cpp)
  target_link_libraries(animal_templates PRIVATE third_party_headers)

  if(TARGET PkgConfig::SDL2 AND TARGET PkgConfig::EPOXY)
    add_executable(animal_preview ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalPreview.cpp)
    target_link_libraries(animal_preview PRIVATE level tool_pictures)
  endif()
endif()
