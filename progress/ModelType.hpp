#pragma once

// The model a level is built from: one of the eight baked shapes, or the current animal.
// The shapes rotate through ApplicationModel::ModelTypeIdLst, stored as these int values.
enum class ModelType : int {
    Mesh_Box_Hollow = 0,
    Mesh_Diam = 1,
    Mesh_HourGlass = 2,
    Mesh_Icosphere = 3,
    Mesh_Pyramid = 4,
    Mesh_ReverseCube = 5,
    Mesh_Sphere = 6,
    Mesh_Star2 = 7,
    Animal = 21,
};

// Number of baked shapes: the shape values are 0 .. ShapeModelTypeCount - 1.
inline constexpr int ShapeModelTypeCount = 8;
