// The binary glTF 2.0 export: its JSON made by the glTF library, its binary
// part written here as it is made.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <sstream>
#include <string>

#include "base/coding.h"
#include "t3m/export/exporters.h"
#include "t3m/export/split_vertices.h"

namespace {

constexpr double kMetresPerUnit = 0.001;
// A warm clay colour, in linear RGBA.
const std::vector<double> kClayColour = {0.62, 0.36, 0.24, 1.0};

// A view of size bytes from offset and one accessor over all of it.
int AddAccessor(tinygltf::Model* gltf, size_t offset, size_t size, int target,
                int component, int type, size_t count) {
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = offset;
  view.byteLength = size;
  view.target = target;
  gltf->bufferViews.push_back(view);
  tinygltf::Accessor accessor;
  accessor.bufferView = static_cast<int>(gltf->bufferViews.size() - 1);
  accessor.componentType = component;
  accessor.type = type;
  accessor.count = count;
  gltf->accessors.push_back(accessor);
  return static_cast<int>(gltf->accessors.size() - 1);
}

// Positions, normals and texture coordinates, each a view of its own; then
// the indices, which must sit in a view of their own. Only their places are
// set here: the bytes are written after the glTF library's part. Gives the
// binary part's size.
size_t AddGeometry(const SplitMesh& mesh, tinygltf::Model* gltf,
                   tinygltf::Primitive* primitive) {
  const size_t count = mesh.vertex_count();
  std::vector<double> min(3, HUGE_VAL);
  std::vector<double> max(3, -HUGE_VAL);
  mesh.ForEachVertex(
      [&](const SplitVertex& vertex) {
        for (int k = 0; k < 3; ++k) {
          min[k] = std::min<double>(min[k], vertex.position[k]);
          max[k] = std::max<double>(max[k], vertex.position[k]);
        }
        return true;
      },
      false);
  size_t offset = 0;
  int position =
      AddAccessor(gltf, offset, 12 * count, TINYGLTF_TARGET_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
  gltf->accessors[position].minValues = min;
  gltf->accessors[position].maxValues = max;
  primitive->attributes["POSITION"] = position;
  offset += 12 * count;
  primitive->attributes["NORMAL"] =
      AddAccessor(gltf, offset, 12 * count, TINYGLTF_TARGET_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
  offset += 12 * count;
  primitive->attributes["TEXCOORD_0"] =
      AddAccessor(gltf, offset, 8 * count, TINYGLTF_TARGET_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);
  offset += 8 * count;
  const size_t index_count = mesh.indices().size();
  primitive->indices = AddAccessor(
      gltf, offset, 4 * index_count, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, index_count);
  primitive->mode = TINYGLTF_MODE_TRIANGLES;
  return offset + 4 * index_count;
}

// The binary part, in the order AddGeometry laid it out.
bool WriteGeometry(const SplitMesh& mesh, ExportOutput* output) {
  std::string& out = output->pending();
  const auto put = [&](std::initializer_list<float> values) {
    for (float value : values) PutFloat(&out, value);
    return output->Flush();
  };
  if (!mesh.ForEachVertex(
          [&](const SplitVertex& vertex) {
            const auto& p = vertex.position;
            return put({p[0], p[1], p[2]});
          },
          false) ||
      !mesh.ForEachVertex([&](const SplitVertex& vertex) {
        const auto& n = vertex.normal;
        return put({n[0], n[1], n[2]});
      }) ||
      // glTF counts v down from the top of the image; the model counts it up
      // the profile, as OBJ and PLY do.
      !mesh.ForEachVertex(
          [&](const SplitVertex& vertex) {
            return put({vertex.u, FileFloat(1.0 - vertex.v)});
          },
          false)) {
    return false;
  }
  for (uint32_t index : mesh.indices()) {
    PutFixed32(&out, index);
    if (!output->Flush()) return false;
  }
  return true;
}

tinygltf::Model BuildGltf(const ExportJob& job, const SplitMesh& split,
                          size_t* binary_bytes) {
  tinygltf::Model gltf;
  gltf.asset.version = "2.0";
  gltf.asset.generator = "t3m";
  gltf.buffers.resize(1);

  tinygltf::Primitive primitive;
  *binary_bytes = AddGeometry(split, &gltf, &primitive);
  primitive.material = 0;

  tinygltf::Material material;
  material.name = "clay";
  material.pbrMetallicRoughness.baseColorFactor = kClayColour;
  material.pbrMetallicRoughness.metallicFactor = 0.0;
  material.pbrMetallicRoughness.roughnessFactor = 0.8;
  // An open model shows its inside through the opening.
  material.doubleSided = true;
  gltf.materials.push_back(material);

  tinygltf::Mesh mesh;
  mesh.name = job.name;
  mesh.primitives.push_back(primitive);
  gltf.meshes.push_back(mesh);
  tinygltf::Node node;
  node.name = job.name;
  node.mesh = 0;
  // glTF counts in metres and a plot unit is a millimetre. The positions
  // keep the model's own values, so that they read back exactly.
  node.scale = {kMetresPerUnit, kMetresPerUnit, kMetresPerUnit};
  gltf.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  gltf.scenes.push_back(scene);
  gltf.defaultScene = 0;
  return gltf;
}

// The JSON part of a binary glTF file as the glTF library writes it, with
// its buffer's length set to binary_bytes. The library is handed an empty
// buffer, so that it holds no copy of the geometry, and its file is taken
// apart here: "glTF", version and length, then the JSON chunk's length and
// type, then the JSON, padded with spaces.
bool GltfJson(const tinygltf::Model& gltf, size_t binary_bytes,
              std::string* json) {
  std::ostringstream stream;
  // A stream only sets its bad bit when an allocation inside it fails; so
  // asked, it throws the failure on.
  stream.exceptions(std::ios::badbit);
  tinygltf::TinyGLTF writer;
  if (!writer.WriteGltfSceneToStream(&gltf, stream, false, true)) return false;
  const std::string file = stream.str();
  if (file.size() < 20) return false;
  *json = file.substr(
      20, DecodeFixed32(reinterpret_cast<const unsigned char*>(&file[12])));
  json->erase(json->find_last_not_of(' ') + 1);
  const std::string empty = "\"buffers\":[{\"byteLength\":0}]";
  const size_t at = json->find(empty);
  if (at == std::string::npos) return false;
  json->replace(
      at, empty.size(),
      "\"buffers\":[{\"byteLength\":" + std::to_string(binary_bytes) + "}]");
  return true;
}

}  // namespace

bool ExportGlb(const ExportJob& job, ExportOutput* out) {
  // An accessor may not be empty.
  if (job.surface.faces.empty()) return false;
  try {
    const SplitMesh mesh(job.model, job.surface, job.up);
    size_t binary_bytes = 0;
    const tinygltf::Model gltf = BuildGltf(job, mesh, &binary_bytes);
    std::string json;
    if (!GltfJson(gltf, binary_bytes, &json)) return false;
    // Chunks are padded to four bytes: the JSON with spaces. The binary part
    // holds four-byte values only.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::string& bytes = out->pending();
    bytes += "glTF";
    PutFixed32(&bytes, 2);
    PutFixed32(&bytes,
               static_cast<uint32_t>(12 + 8 + json.size() + 8 + binary_bytes));
    PutFixed32(&bytes, static_cast<uint32_t>(json.size()));
    bytes += "JSON";
    bytes += json;
    PutFixed32(&bytes, static_cast<uint32_t>(binary_bytes));
    bytes += std::string("BIN\0", 4);
    return out->Flush() && WriteGeometry(mesh, out);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}
