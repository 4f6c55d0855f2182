// The binary glTF 2.0 export, assembled and written by the glTF library.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <ostream>
#include <streambuf>

#include "base/coding.h"
#include "t3m/export/exporters.h"
#include "t3m/export/split_vertices.h"

namespace {

constexpr double kMetresPerUnit = 0.001;
// A warm clay colour, in linear RGBA.
const std::vector<double> kClayColour = {0.62, 0.36, 0.24, 1.0};

// glTF's buffers are little-endian whatever the machine.
void AppendFloats(std::initializer_list<float> values,
                  std::vector<unsigned char>* data) {
  for (float value : values) {
    unsigned char bytes[4];
    EncodeFloat(bytes, value);
    data->insert(data->end(), bytes, bytes + sizeof bytes);
  }
}

// A view of bytes [offset, end of data) and one accessor over all of it.
int AddAccessor(tinygltf::Model* gltf, size_t offset, int target, int component,
                int type, size_t count) {
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = offset;
  view.byteLength = gltf->buffers[0].data.size() - offset;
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
// the indices, which must sit in a view of their own.
void AddGeometry(const ExportJob& job, tinygltf::Model* gltf,
                 tinygltf::Primitive* primitive) {
  const SplitMesh mesh = SplitVertices(job.model, job.surface, job.up);
  std::vector<unsigned char>& data = gltf->buffers[0].data;
  const size_t count = mesh.vertices.size();
  std::vector<double> min(3, HUGE_VAL);
  std::vector<double> max(3, -HUGE_VAL);
  size_t offset = data.size();
  for (const SplitVertex& vertex : mesh.vertices) {
    const auto& p = vertex.position;
    AppendFloats({p[0], p[1], p[2]}, &data);
    for (int k = 0; k < 3; ++k) {
      min[k] = std::min<double>(min[k], p[k]);
      max[k] = std::max<double>(max[k], p[k]);
    }
  }
  int position =
      AddAccessor(gltf, offset, TINYGLTF_TARGET_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
  gltf->accessors[position].minValues = min;
  gltf->accessors[position].maxValues = max;
  primitive->attributes["POSITION"] = position;

  offset = data.size();
  for (const SplitVertex& vertex : mesh.vertices) {
    const auto& n = vertex.normal;
    AppendFloats({n[0], n[1], n[2]}, &data);
  }
  primitive->attributes["NORMAL"] =
      AddAccessor(gltf, offset, TINYGLTF_TARGET_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);

  offset = data.size();
  for (const SplitVertex& vertex : mesh.vertices) {
    // glTF counts v down from the top of the image; the model counts it up
    // the profile, as OBJ and PLY do.
    AppendFloats({vertex.u, FileFloat(1.0 - vertex.v)}, &data);
  }
  primitive->attributes["TEXCOORD_0"] =
      AddAccessor(gltf, offset, TINYGLTF_TARGET_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);

  offset = data.size();
  for (uint32_t index : mesh.indices) {
    unsigned char bytes[4];
    EncodeFixed32(bytes, index);
    data.insert(data.end(), bytes, bytes + sizeof bytes);
  }
  primitive->indices =
      AddAccessor(gltf, offset, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                  mesh.indices.size());
  primitive->mode = TINYGLTF_MODE_TRIANGLES;
}

tinygltf::Model BuildGltf(const ExportJob& job) {
  tinygltf::Model gltf;
  gltf.asset.version = "2.0";
  gltf.asset.generator = "t3m";
  gltf.buffers.resize(1);

  tinygltf::Primitive primitive;
  AddGeometry(job, &gltf, &primitive);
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

// Hands what the glTF library writes on to the export's output, a chunk at a
// time, rather than gathering the whole file in a string stream.
class OutputBuffer : public std::streambuf {
 public:
  explicit OutputBuffer(ExportOutput* out) : out_(out) {}

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    for (std::streamsize done = 0; done < size;) {
      const std::streamsize piece =
          std::min<std::streamsize>(size - done, ExportOutput::kChunkBytes);
      out_->pending().append(data + done, static_cast<size_t>(piece));
      if (!out_->Flush()) return done;
      done += piece;
    }
    return size;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    out_->pending().push_back(traits_type::to_char_type(c));
    return out_->Flush() ? c : traits_type::eof();
  }

 private:
  ExportOutput* out_;
};

}  // namespace

bool ExportGlb(const ExportJob& job, ExportOutput* out) {
  // An accessor may not be empty.
  if (job.surface.faces.empty()) return false;
  try {
    tinygltf::Model gltf = BuildGltf(job);
    OutputBuffer buffer(out);
    std::ostream stream(&buffer);
    // A stream only sets its bad bit when an allocation inside it fails;
    // so asked, it throws the failure on.
    stream.exceptions(std::ios::badbit);
    tinygltf::TinyGLTF writer;
    return writer.WriteGltfSceneToStream(&gltf, stream, false, true) &&
           !out->sink_failed();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}
