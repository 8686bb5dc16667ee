# The zoo's models: zoo_models builds them (the tool and its test both use it), zoo_templates
# writes content/ZooPrefabMine, zoo_preview draws each area offscreen at its low and top
# levels. Authoring programs, desktop only.
if(BALL_ISLE_WEB)
  return()
endif()
# The walking animals are rebuilt from the animal stage's part lists.
add_library(zoo_models STATIC ${CMAKE_CURRENT_LIST_DIR}/zoo/ZooModels.cpp ${CMAKE_CURRENT_LIST_DIR}/zoo/ZooAnimalModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animals/AnimalShapes.cpp)
target_link_libraries(zoo_models PUBLIC progress third_party_headers)

add_executable(zoo_templates ${CMAKE_CURRENT_LIST_DIR}/zoo/ZooTemplates.cpp)
target_link_libraries(zoo_templates PRIVATE zoo_models)

if(TARGET PkgConfig::SDL2 AND TARGET PkgConfig::EPOXY)
  add_executable(zoo_preview ${CMAKE_CURRENT_LIST_DIR}/zoo/ZooPreview.cpp)
  # scenes for the zoo's walking animals and its effects.
  target_link_libraries(zoo_preview PRIVATE zoo_models scenes platform tool_pictures)
endif()
