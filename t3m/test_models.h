// Small hand-made models for the unit tests.
#ifndef TURNEL_T3M_TEST_MODELS_H_
#define TURNEL_T3M_TEST_MODELS_H_

#include <tiny_gltf.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/coding.h"
#include "base/t3m_format.h"
#include "t3m/geometry.h"
#include "t3m/model.h"

using Positions = std::vector<std::array<float, 3>>;
using Faces = std::vector<std::array<uint16_t, 3>>;

// A model whose faces, as given, are the outward-wound ones: each is stored
// turned over, the way the converter stores its triangles.
inline Model MakeModel(const Positions& positions, const Faces& outward) {
  Model model;
  for (const auto& p : positions) {
    model.vertices.push_back({p[0], p[1], p[2], 0.0f, 0.0f});
  }
  for (const auto& f : outward) {
    model.conns.insert(model.conns.end(), {f[0], f[2], f[1]});
  }
  return model;
}

// The bytes of the model file that holds the model, made from the format's
// own pieces, so that a reader can be checked as the writer's exact inverse.
inline std::string ModelFileBytes(const Model& model) {
  unsigned char bytes[kT3mHeaderBytes];
  EncodeT3mHeader(MakeT3mHeader(static_cast<int32_t>(model.vertices.size()),
                                static_cast<int32_t>(model.conns.size())),
                  bytes);
  std::string out(reinterpret_cast<const char*>(bytes), sizeof bytes);
  for (const MeshVertex& vertex : model.vertices) {
    unsigned char record[kT3mVertexBytes];
    EncodeT3mVertex(vertex, record);
    out.append(reinterpret_cast<const char*>(record), sizeof record);
  }
  for (MeshConn conn : model.conns) PutFixed16(&out, conn);
  return out;
}

// The corners of the unit right tetrahedron, and its faces wound outwards.
inline Positions TetraPositions() {
  return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}
inline Faces TetraFaces() {
  return {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
}

// A square pyramid of volume 4/3, apex up, drawn the way the converter draws a
// profile that ends on the axis: the apex is one record per column, the seam
// repeats the first column, and half the triangles of the top band collapse.
inline Model AxisPyramid(float apex_x) {
  Positions p = {{1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
  for (int j = 0; j < 5; ++j) p.push_back({j % 2 ? apex_x : 0.0f, 1, 0});
  Faces f = {{0, 2, 1}, {0, 3, 2}};  // the base, facing down
  for (uint16_t j = 0; j < 4; ++j) {
    f.push_back({j, uint16_t(j + 1), uint16_t(j + 6)});  // wall
    f.push_back({j, uint16_t(j + 5), uint16_t(j + 6)});  // collapsed
  }
  return MakeModel(p, f);
}

// A thin triangle near the largest floats, its connection entries in the
// order given. From vertex 0 its two edges round to one vector in doubles:
// only the other corners see its area.
inline Model FarThinTriangle(const std::array<uint16_t, 3>& entries) {
  Model model;
  model.vertices = {{-3.4e38f, 3.4e38f, 1e-38f, 0.0f, 0.0f},
                    {-1e20f, 1e-38f, -3.4e38f, 0.0f, 0.0f},
                    {-1.0f, -1e20f, -3.4e38f, 0.0f, 0.0f}};
  model.conns.assign(entries.begin(), entries.end());
  return model;
}

// A mesh as a file holds it: a position and a normal for each vertex, a
// texture coordinate where the file has one, and three indices a triangle.
struct FileMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::array<float, 2>> uvs;
  std::vector<uint32_t> indices;
};

// The one mesh of a binary glTF file as t3m writes it: float attributes and
// 32-bit indices, and the node's scale. Empty when the glTF library cannot
// read it.
inline FileMesh ReadGlb(const std::string& glb, double* scale = nullptr) {
  tinygltf::Model gltf;
  std::string error, warning;
  FileMesh mesh;
  if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(
          &gltf, &error, &warning,
          reinterpret_cast<const unsigned char*>(glb.data()),
          static_cast<unsigned int>(glb.size()))) {
    return mesh;
  }
  if (scale != nullptr) {
    const std::vector<double>& s = gltf.nodes[0].scale;
    *scale = s.size() == 3 && s[0] == s[1] && s[1] == s[2] ? s[0] : 1.0;
  }
  const tinygltf::Primitive& primitive = gltf.meshes[0].primitives[0];
  // The values of an accessor, each of width 4-byte words.
  auto values = [&](int index, size_t width) {
    const tinygltf::Accessor& accessor = gltf.accessors[index];
    const unsigned char* data =
        gltf.buffers[0].data.data() +
        gltf.bufferViews[accessor.bufferView].byteOffset;
    std::vector<float> out(accessor.count * width);
    std::memcpy(out.data(), data, 4 * out.size());
    return out;
  };
  std::vector<float> p = values(primitive.attributes.at("POSITION"), 3);
  std::vector<float> n = values(primitive.attributes.at("NORMAL"), 3);
  std::vector<float> t = values(primitive.attributes.at("TEXCOORD_0"), 2);
  for (size_t i = 0; i + 2 < p.size(); i += 3) {
    mesh.positions.push_back({p[i], p[i + 1], p[i + 2]});
    mesh.normals.push_back({n[i], n[i + 1], n[i + 2]});
    mesh.uvs.push_back({t[2 * i / 3], t[2 * i / 3 + 1]});
  }
  std::vector<float> indices = values(primitive.indices, 1);
  mesh.indices.resize(indices.size());
  std::memcpy(mesh.indices.data(), indices.data(), 4 * indices.size());
  return mesh;
}

// An OBJ file's triangles, a vertex for each corner ("f v/vt/vn").
inline FileMesh ReadObj(const std::string& obj) {
  std::vector<Vec3> v, vn;
  FileMesh mesh;
  std::istringstream lines(obj);
  std::string line;
  while (std::getline(lines, line)) {
    double x, y, z;
    unsigned p[3], n[3];
    if (std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z) == 3) {
      v.push_back({x, y, z});
    } else if (std::sscanf(line.c_str(), "vn %lf %lf %lf", &x, &y, &z) == 3) {
      vn.push_back({x, y, z});
    } else if (std::sscanf(line.c_str(), "f %u/%*u/%u %u/%*u/%u %u/%*u/%u",
                           &p[0], &n[0], &p[1], &n[1], &p[2], &n[2]) == 6) {
      for (int k = 0; k < 3; ++k) {
        mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(v.at(p[k] - 1));
        mesh.normals.push_back(vn.at(n[k] - 1));
      }
    }
  }
  return mesh;
}

// A binary little-endian PLY file of float vertex properties and faces of
// three int indices, read by the names its header gives.
inline FileMesh ReadPly(const std::string& ply) {
  FileMesh mesh;
  std::istringstream header(ply.substr(0, ply.find("end_header\n")));
  std::vector<std::string> names;
  size_t vertex_count = 0, face_count = 0;
  std::string line;
  while (std::getline(header, line)) {
    char name[64];
    if (std::sscanf(line.c_str(), "element vertex %zu", &vertex_count) == 1 ||
        std::sscanf(line.c_str(), "element face %zu", &face_count) == 1) {
      continue;
    }
    if (std::sscanf(line.c_str(), "property float %63s", name) == 1) {
      names.push_back(name);
    }
  }
  size_t at = ply.find("end_header\n") + 11;
  auto value = [&](const std::string& name, size_t vertex) {
    size_t k = 0;
    while (k < names.size() && names[k] != name) ++k;
    float f = 0;
    if (k < names.size()) {
      std::memcpy(&f, ply.data() + at + 4 * (names.size() * vertex + k), 4);
    }
    return static_cast<double>(f);
  };
  for (size_t i = 0; i < vertex_count; ++i) {
    mesh.positions.push_back({value("x", i), value("y", i), value("z", i)});
    mesh.normals.push_back({value("nx", i), value("ny", i), value("nz", i)});
    mesh.uvs.push_back(
        {static_cast<float>(value("s", i)), static_cast<float>(value("t", i))});
  }
  at += 4 * names.size() * vertex_count;
  for (size_t f = 0; f < face_count; ++f, at += 13) {
    for (size_t k = 0; k < 3; ++k) {
      uint32_t index;
      std::memcpy(&index, ply.data() + at + 1 + 4 * k, 4);
      mesh.indices.push_back(index);
    }
  }
  return mesh;
}

#endif  // TURNEL_T3M_TEST_MODELS_H_
