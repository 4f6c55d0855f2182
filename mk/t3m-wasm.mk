# t3m built to WebAssembly from the same sources as the native program, for
# the studio page's exports and pictures, with zlib, libpng and libzip built
# for it from Debian's source packages.
#
#   make t3m-wasm         build-wasm-t3m/t3m.js, its WebAssembly inside
#   make check-t3m-wasm   the examples' exports and pictures from the
#                         WebAssembly t3m, run in Node, against the native
#                         t3m's, byte for byte

T3M_WASM_BUILD ?= build-wasm-t3m
T3M_WASM_DEPS := $(T3M_WASM_BUILD)/deps
T3M_WASM_PREFIX := $(abspath $(T3M_WASM_DEPS))/prefix

# Unpacking source packages, the glTF library's JSON library, and the -dev
# packages whose versions the libraries are built at: the native build's
# own, and zlib's.
T3M_WASM_NEEDS := /usr/bin/dpkg-source:dpkg-dev \
  /usr/include/nlohmann/json.hpp:nlohmann-json3-dev \
  /usr/include/zlib.h:zlib1g-dev /usr/include/png.h:libpng-dev \
  /usr/include/zip.h:libzip-dev /usr/include/tiny_gltf.h:libtinygltf-dev

# As the studio's turnel: floats round as natively, the runtime stays up so
# that the page calls main once per command, and the module is one file, its
# WebAssembly inside, so that the page opened from the disk fetches nothing.
# T3mViewMesh is the page's 3D view, T3mRenderPixels its picture and
# T3mFormats its export menu and T3mCapacity its fill line
# (t3m/page_entry.cpp), called through ccall.
T3M_WASM_CXX_FLAGS := $(STUDIO_CXX_FLAGS)
T3M_WASM_LINK_FLAGS := -O2 -sMODULARIZE=1 \
  -sEXPORT_NAME=createT3m -sENVIRONMENT=web -sINVOKE_RUN=0 \
  -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 \
  -sSINGLE_FILE=1 \
  -sEXPORTED_FUNCTIONS=_main,_fflush,_T3mViewMesh,_T3mFormats,_T3mRenderPixels,_T3mCapacity \
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,ccall,UTF8ToString,HEAPU8,HEAPU32,HEAPF32

# The examples at three sweeps each, for the check.
T3M_WASM_CHECK_PLOTS := examples/vase.txt examples/goblet.txt examples/bowl.txt
T3M_WASM_CHECK_ACCURACIES := 1 4 10

.PHONY: t3m-wasm-libs t3m-wasm check-t3m-wasm

t3m-wasm-libs: studio-deps
	$(call install_needs,$(T3M_WASM_NEEDS),$(NO_RECOMMENDS))
	@$(EM_ENV) scripts/wasm-libs.sh $(T3M_WASM_DEPS)

# Only the prefix's packages are seen: emcmake points pkg-config at its own
# system root and EM_PKG_CONFIG_PATH, and find_package at the roots given.
t3m-wasm: t3m-wasm-libs
	@mkdir -p $(T3M_WASM_BUILD)
	@$(EM_ENV) EM_PKG_CONFIG_PATH=$(T3M_WASM_PREFIX)/lib/pkgconfig \
	  emcmake cmake -S . -B $(T3M_WASM_BUILD) -Wno-dev \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
	  -DCMAKE_CXX_FLAGS="$(T3M_WASM_CXX_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(T3M_WASM_LINK_FLAGS)" \
	  -DCMAKE_FIND_ROOT_PATH=$(T3M_WASM_PREFIX) -DTURNEL_WASM_T3M=ON \
	  -DTURNEL_TESTS=OFF -DTURNEL_WERROR=$(WERROR) \
	  >$(T3M_WASM_BUILD)/configure.log 2>&1 || \
	  { cat $(T3M_WASM_BUILD)/configure.log; exit 1; }
	@$(EM_ENV) cmake --build $(T3M_WASM_BUILD) -j $(JOBS) --target t3m \
	  -- --no-print-directory
	@echo "$(T3M_WASM_BUILD)/t3m.js"

check-t3m-wasm: t3m-wasm
	@$(MAKE) --no-print-directory all
	node scripts/check-t3m-wasm.mjs $(BUILD) $(T3M_WASM_BUILD)/t3m.js \
	  "$(T3M_WASM_CHECK_ACCURACIES)" $(T3M_WASM_CHECK_PLOTS)
