# The animal templates: animal_templates writes content/AnimalPrefabMine from the part lists of
# tools/animals/AnimalShapes.cpp; animal_preview draws each template offscreen as balls and as
# its model, and with --pictures runs the animal photo tool, which writes content/AnimalCutMine.
# Authoring programs, desktop only.
if(NOT BALL_ISLE_WEB)
  add_executable(animal_templates
    ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalTemplates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalShapes.cpp)
  target_link_libraries(animal_templates PRIVATE third_party_headers)

  if(TARGET PkgConfig::SDL2 AND TARGET PkgConfig::EPOXY)
    # The photo tool and its scene, a library so the test that reproduces its pictures runs it too.
    add_library(animal_photo STATIC
      ${CMAKE_CURRENT_LIST_DIR}/animals/GetAnimalPhoto.cpp
      ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalPhotoScene.cpp)
    target_link_libraries(animal_photo PUBLIC platform tool_pictures)
    add_executable(animal_preview ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalPreview.cpp)
    target_link_libraries(animal_preview PRIVATE level animal_photo)
  endif()
endif()
