// The glTF library's code for the WebAssembly build, which has no system
// library to link it from as the native build does.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
