# The shape baker: the shape descriptions and their sampling as a library (the baker and its
# test both use it), and the program that writes content/shapes/ and draws previews.
if(BALL_ISLE_WEB)
  return()
endif()
file(GLOB SHAPE_BAKER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/shapes/*.cpp)
list(FILTER SHAPE_BAKER_SOURCES EXCLUDE REGEX "ShapePreview\\.cpp$")
add_library(shape_baker STATIC ${SHAPE_BAKER_SOURCES})
target_link_libraries(shape_baker PUBLIC platform third_party_headers)

add_executable(shape-baker ${CMAKE_CURRENT_LIST_DIR}/ShapeBakerMain.cpp ${CMAKE_CURRENT_LIST_DIR}/shapes/ShapePreview.cpp)
target_link_libraries(shape-baker PRIVATE shape_baker PkgConfig::STB)
