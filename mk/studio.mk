# The studio: turnel itself built to WebAssembly, in a page that draws a
# profile, shows the model turning and saves the bytes turnel writes.
#
#   make studio         build the page into build/studio/ and serve it on
#                       http://127.0.0.1:8000/ (PORT= for another port)
#   make studio-build   build the page only
#   make dist-studio    the page as files to open from the disk, in
#                       build/studio-dist/
#   make check-studio   the page's tests in a headless Chromium
#   make studio-picture the README's pictures of the page, docs/pictures/studio*.png
#   make bench-studio   the page's speed: keystrokes, opening, the edit cycle

WASM_BUILD ?= build-wasm
STUDIO_OUT ?= $(BUILD)/studio
PORT ?= 8000

# CMake, iconv for the messages, Debian's emscripten, the parser its
# optimizer loads, and Node; npm only where the npm packages are fetched. A
# Node installed under the same package name from elsewhere is kept: it
# satisfies emscripten's dependency, and brings its own npm.
STUDIO_NEEDS := /usr/bin/cmake:cmake /usr/bin/iconv:libc-bin \
  /usr/bin/em++:emscripten \
  /usr/share/nodejs/acorn/package.json:node-acorn /usr/bin/node:nodejs \
  /usr/lib/python3/dist-packages/fontTools/__init__.py:python3-fonttools \
  /usr/lib/python3/dist-packages/brotli.py:python3-brotli
STUDIO_CHECK_NEEDS := /usr/bin/chromium:chromium /usr/bin/firefox-esr:firefox-esr
# The optimizer finds Debian's acorn only here.
EM_ENV := NODE_PATH=/usr/share/nodejs

# The same sources as the native program. No fused multiply-add: the model's
# floats then round as the native program's do, bit for bit. The runtime
# stays up between runs, so that the page calls main once per conversion;
# standard output is flushed by the page after each.
STUDIO_CXX_FLAGS := -ffp-contract=off
# The module is one file, its WebAssembly inside, so that the page opened
# from the disk fetches nothing.
STUDIO_LINK_FLAGS := -O2 -sMODULARIZE=1 \
  -sEXPORT_NAME=createTurnel -sENVIRONMENT=web -sINVOKE_RUN=0 \
  -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 \
  -sSINGLE_FILE=1 \
  -sEXPORTED_FUNCTIONS=_main,_fflush,_malloc,_TurnelReadPlot \
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,ccall,HEAP32

# Without the packages only recommended, which for a browser and a compiler
# are many and unused here.
NO_RECOMMENDS := --no-install-recommends

.PHONY: studio studio-deps studio-build studio-wasm studio-npm check-studio \
  studio-browser studio-picture bench-studio dist-studio

studio-deps:
	$(call install_needs,$(STUDIO_NEEDS),$(NO_RECOMMENDS))

# RelWithDebInfo's optimization and NDEBUG, as the native build has them,
# without the debug information.
studio-wasm: studio-deps
	@mkdir -p $(WASM_BUILD)
	@$(EM_ENV) emcmake cmake -S . -B $(WASM_BUILD) -Wno-dev \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
	  -DCMAKE_CXX_FLAGS="$(STUDIO_CXX_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(STUDIO_LINK_FLAGS)" \
	  -DTURNEL_TESTS=OFF -DTURNEL_WERROR=$(WERROR) \
	  >$(WASM_BUILD)/configure.log 2>&1 || \
	  { cat $(WASM_BUILD)/configure.log; exit 1; }
	@$(EM_ENV) cmake --build $(WASM_BUILD) -j $(JOBS) --target turnel \
	  -- --no-print-directory

# npm writes its own record of what it unpacked last, so that a tree whose
# packages are already there, as the package build's, needs no npm at all.
STUDIO_NPM_DONE := studio/node_modules/.package-lock.json

$(STUDIO_NPM_DONE): studio/package-lock.json
	$(call install_needs,/usr/bin/npm:npm,$(NO_RECOMMENDS))
	@cd studio && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

studio-npm: studio-deps $(STUDIO_NPM_DONE)

# The page's Japanese font: Noto Sans CJK JP Regular from Debian's package,
# cut to the characters of the messages and of the page. The package is
# unpacked here rather than installed, so that the machine keeps the fonts it
# had and the page's tests see the page as a reader without a Japanese font
# does. Run as root, apt hands a download to its own user, who may not write
# in the build directory.
STUDIO_FONT_DIR := $(BUILD)/studio-font
STUDIO_FONT := $(STUDIO_FONT_DIR)/japanese.woff2
STUDIO_FONT_PACKAGE := fonts-noto-cjk
STUDIO_FONT_FILE := usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
STUDIO_FONT_FACE := Noto Sans CJK JP
# The package build names the installed collection here instead: its
# Build-Depends install the package, and it downloads nothing.
STUDIO_FONT_COLLECTION ?= $(STUDIO_FONT_DIR)/$(notdir $(STUDIO_FONT_FILE))

$(STUDIO_FONT_DIR)/$(notdir $(STUDIO_FONT_FILE)):
	@mkdir -p $(@D) && rm -f $(@D)/*.deb
	@cd $(@D) && { apt-get download -qq -o APT::Sandbox::User=root \
	  $(STUDIO_FONT_PACKAGE) 2>/dev/null || { apt-get update -qq && \
	  apt-get download -qq -o APT::Sandbox::User=root $(STUDIO_FONT_PACKAGE); }; }
	@dpkg-deb --fsys-tarfile $(@D)/$(STUDIO_FONT_PACKAGE)_*.deb | \
	  tar -xO ./$(STUDIO_FONT_FILE) >$@.part && mv $@.part $@
	@rm -f $(@D)/*.deb

# Debian's Python, which has the packages' modules whatever python3 is first
# on the path.
$(STUDIO_FONT): studio/japanese_font.py base/messages.txt studio/index.html \
  $(wildcard studio/src/*.js) $(STUDIO_FONT_COLLECTION) | studio-deps
	@mkdir -p $(@D)
	@/usr/bin/python3 studio/japanese_font.py \
	  $(STUDIO_FONT_COLLECTION) "$(STUDIO_FONT_FACE)" \
	  base/messages.txt $@ studio/index.html $(wildcard studio/src/*.js)

# One classic script, the WebAssembly inside it, and one style sheet, the
# Japanese face inside it, so that the page runs from a server and opened
# straight from the disk alike, fetching nothing.
studio-build: studio-wasm t3m-wasm studio-npm $(STUDIO_FONT)
	@rm -rf $(STUDIO_OUT) && mkdir -p $(STUDIO_OUT)
	@cd studio && ./node_modules/.bin/esbuild src/picture_worker.js --bundle \
	  --format=iife --minify --target=es2020 \
	  --alias:t3m-wasm=$(abspath $(T3M_WASM_BUILD))/t3m.js \
	  --outfile=$(abspath $(WASM_BUILD))/picture-worker.txt --log-level=warning
	@cd studio && ./node_modules/.bin/esbuild src/main.js --bundle \
	  --format=iife --minify --target=es2020 --loader:.txt=text \
	  --alias:turnel-wasm=$(abspath $(WASM_BUILD))/turnel.js \
	  --alias:t3m-wasm=$(abspath $(T3M_WASM_BUILD))/t3m.js \
	  --alias:picture-worker-source=$(abspath $(WASM_BUILD))/picture-worker.txt \
	  --alias:turnel-messages=$(abspath $(WASM_BUILD))/base/messages.json \
	  --outfile=$(abspath $(STUDIO_OUT))/studio.js --log-level=warning
	@cd studio && ./node_modules/.bin/esbuild studio.css --bundle \
	  --loader:.woff2=dataurl \
	  --alias:turnel-japanese-font=$(abspath $(STUDIO_FONT)) \
	  --outfile=$(abspath $(STUDIO_OUT))/studio.css --log-level=warning
	@cp studio/index.html $(STUDIO_OUT)/
	@echo "$(STUDIO_OUT)/: index.html studio.js studio.css"

studio: studio-build
	node studio/server.js $(STUDIO_OUT) $(PORT)

# The native program gives the bytes the page's must equal.
studio-browser:
	$(call install_needs,$(STUDIO_CHECK_NEEDS),$(NO_RECOMMENDS))

check-studio: dist-studio studio-browser
	@$(MAKE) --no-print-directory all
	node studio/test/studio_test.mjs $(BUILD)/turnel $(STUDIO_OUT) $(STUDIO_DIST)

# The page as files that work opened straight from the disk, with no server:
# its index.html, one script with the WebAssembly inside, its style.
STUDIO_DIST ?= $(BUILD)/studio-dist

dist-studio: studio-build
	@rm -rf $(STUDIO_DIST) && mkdir -p $(STUDIO_DIST)
	@cp $(STUDIO_OUT)/index.html $(STUDIO_OUT)/studio.js $(STUDIO_OUT)/studio.css \
	  $(STUDIO_DIST)/
	@echo "$(STUDIO_DIST)/index.html"

# The page's speed in the browser: medians and 90th percentiles, printed.
bench-studio: studio-build studio-browser
	node studio/bench.mjs $(STUDIO_OUT)

studio-picture: studio-build studio-browser
	node studio/screenshot.mjs $(STUDIO_OUT) docs/pictures/studio.png \
	  docs/pictures/studio-vessel.png
