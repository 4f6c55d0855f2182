#!/usr/bin/env bash
# Opens t3m's exports in the programs people print and model with, and fails
# when one of them sees what a user would not want: the slicer must find the
# goblet's STL, 3MF and OBJ manifold and the STL and 3MF 220 mm tall, and
# slice the STL and the 3MF to G-code; the mesh checker must reverse no facet
# of a cylinder drawn from the top down; the modeller must import a PLY's
# texture coordinates as a UV map and show the glTF goblet 0.22 m tall; the
# mesh workshop must find the PLY closed, welded, with no unreferenced
# vertex. The vase made a vessel must be manifold to the slicer and slice
# with its cavity left empty. And t3m itself must warn of the hourglass's
# pinch and refuse the flat profiles under /p.
#
# Usage: scripts/check-exports.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?build dir}" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

status=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    printf '%-44s %s\n' "$1" "$3"
  else
    printf '%-44s %s, expected %s\n' "$1" "$3" "$2"
    status=1
  fi
}

cp "$source/examples/goblet.txt" .
"$build/turnel" /a:10 goblet.txt g >/dev/null
printf '0,100\n50,100\n50,0\n0,0\n' >down.txt
"$build/turnel" /a:10 down.txt d >/dev/null
for out in g.stl g.3mf g.obj g.ply g.glb d.stl; do
  "$build/t3m" export "${out%.*}.t3m" "$out" >/dev/null
done

slicer() {  # slicer FILE KEY: the value the slicer reports for KEY
  xvfb-run -a prusa-slicer --info "$1" 2>/dev/null |
    sed -n "s/^$2 = //p" | head -n 1
}
for file in g.stl g.3mf g.obj; do
  check "slicer: $file manifold" yes "$(slicer "$file" manifold)"
done
for file in g.stl g.3mf; do
  check "slicer: $file height" 220.000000 "$(slicer "$file" size_z)"
done

for file in g.stl g.3mf; do
  if xvfb-run -a prusa-slicer --export-gcode "$file" --output "$file.gcode" \
    >/dev/null 2>&1 && [ -s "$file.gcode" ]; then sliced=yes; else sliced=no; fi
  check "slicer: $file sliced to G-code" yes "$sliced"
done

facets_reversed=$(admesh d.stl | sed -n 's/^Facets reversed *: *//p')
check "mesh checker: cylinder drawn downwards" 0 "$facets_reversed"

cat >uv.py <<'PY'
import bpy, sys
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_mesh.ply(filepath=sys.argv[-1])
print("UV maps:", len(bpy.context.selected_objects[0].data.uv_layers))
PY
uv_maps=$(blender -b --python uv.py -- g.ply 2>/dev/null |
  sed -n 's/^UV maps: //p')
check "modeller: g.ply UV maps" 1 "$uv_maps"

# Debian's modeller 3.4 predates its numpy, which no longer has numpy.bool.
cat >height.py <<'PY'
import sys, numpy
numpy.bool = bool
import bpy
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=sys.argv[-1])
bpy.context.view_layer.update()
mesh = [o for o in bpy.context.scene.objects if o.type == 'MESH'][0]
print("height: %.6f" % mesh.dimensions.z)
PY
height=$(blender -b --python height.py -- g.glb 2>/dev/null |
  sed -n 's/^height: //p')
check "modeller: g.glb height in metres" 0.220000 "$height"

# Unreferenced vertices are counted as read; closure after welding, as the
# PLY splits a position where its normal or texture coordinate differs.
cat >topology.mlx <<'MLX'
<!DOCTYPE FilterScript>
<FilterScript>
 <filter name="Remove Unreferenced Vertices"/>
 <filter name="Remove Duplicate Vertices"/>
 <filter name="Compute Topological Measures"/>
</FilterScript>
MLX
xvfb-run -a meshlabserver -i g.ply -s topology.mlx >topology.log 2>&1 || true
check "mesh workshop: g.ply unreferenced vertices" 0 \
  "$(sed -n 's/^Removed \([0-9]*\) unreferenced vertices$/\1/p' topology.log | head -n 1)"
check "mesh workshop: g.ply boundary edges" 0 \
  "$(sed -n 's/^Boundary Edges \([0-9]*\)$/\1/p' topology.log | head -n 1)"
check "mesh workshop: g.ply holes" 0 \
  "$(sed -n 's/^Mesh has \([0-9]*\) holes$/\1/p' topology.log | head -n 1)"

# The vase with a 3 mm wall and a 4 mm floor: nothing is extruded inside its
# cavity, whose wall's inner faces stand 47 cos(pi / 22) = 46.5 mm from the
# axis at /a:10. The axis is the middle of each layer's extrusions.
cp "$source/examples/vase.txt" .
"$build/t3m" vessel vase.txt vessel.txt /w:3 /f:4 >/dev/null
"$build/turnel" /a:10 vessel.txt v >/dev/null
"$build/t3m" export v.t3m v.stl >/dev/null
check "slicer: vessel v.stl manifold" yes "$(slicer v.stl manifold)"
if xvfb-run -a prusa-slicer --export-gcode v.stl --output v.gcode \
  >/dev/null 2>&1 && [ -s v.gcode ]; then sliced=yes; else sliced=no; fi
check "slicer: vessel v.stl sliced to G-code" yes "$sliced"
# Each extruding move at heights between 10 and 90 mm, as a segment from
# where the nozzle was: each layer's nearest approach to its middle.
cavity=$(awk '
  /^M83/ { relative = 1 } /^M82/ { relative = 0 }
  /^G92/ { for (i = 2; i <= NF; ++i) if ($i ~ /^E/) e = substr($i, 2) + 0 }
  /^;Z:/ { flush(); z = substr($0, 4) + 0 }
  /^G1 / {
    x = px; y = py; de = 0
    for (i = 2; i <= NF; ++i) {
      if ($i ~ /^X/) x = substr($i, 2) + 0
      if ($i ~ /^Y/) y = substr($i, 2) + 0
      if ($i ~ /^E/) { v = substr($i, 2) + 0; de = relative ? v : v - e; e = relative ? e : v }
    }
    if (de > 0 && z >= 10 && z <= 90) { n++; ax[n] = px; ay[n] = py; bx[n] = x; by[n] = y }
    px = x; py = y
  }
  function near(cx, cy, k,   dx, dy, t, l) {
    dx = bx[k] - ax[k]; dy = by[k] - ay[k]; l = dx * dx + dy * dy
    t = l > 0 ? ((cx - ax[k]) * dx + (cy - ay[k]) * dy) / l : 0
    t = t < 0 ? 0 : (t > 1 ? 1 : t)
    return sqrt((ax[k] + t * dx - cx) ^ 2 + (ay[k] + t * dy - cy) ^ 2)
  }
  function flush(   k, lo, hi, ly, hy, d, m) {
    if (n == 0) return
    lo = hi = bx[1]; ly = hy = by[1]
    for (k = 1; k <= n; ++k) {
      if (bx[k] < lo) lo = bx[k]; if (bx[k] > hi) hi = bx[k]
      if (by[k] < ly) ly = by[k]; if (by[k] > hy) hy = by[k]
    }
    m = 1e9
    for (k = 1; k <= n; ++k) { d = near((lo + hi) / 2, (ly + hy) / 2, k); if (d < m) m = d }
    if (layers == 0 || m < nearest) nearest = m
    layers++; n = 0
  }
  END {
    flush()
    if (layers == 0) print "no layers"
    else print (nearest >= 46 ? "empty" : sprintf("filled, %.1f mm from the axis", nearest))
  }
' v.gcode 2>/dev/null || echo "unread")
check "slicer: vessel v.stl cavity" empty "$cavity"

# A shape a printer cannot print: warned of, or refused under /p.
printf '0,0\n40,0\n0,50\n40,100\n0,100\n' >hourglass.txt
printf '0,0\n50,0\n' >flat.txt
printf '0,10\n30,10\n0,10\n' >double_disc.txt
for name in hourglass flat double_disc; do
  "$build/turnel" "$name.txt" "$name" >/dev/null
done
# t3m's messages follow the locale: code page 932 in the C locale.
warned=$(LC_ALL=C "$build/t3m" export hourglass.t3m h.stl | iconv -f CP932 -t UTF-8 |
  grep -c '^警告: 印刷できない形: 非多様体の頂点が1個' || true)
check "t3m: hourglass.stl non-manifold warning" 1 "$warned"
for name in flat double_disc; do
  "$build/t3m" export /p "$name.t3m" "$name.stl" >/dev/null && refused=no ||
    refused=yes
  [ -e "$name.stl" ] && refused=no
  check "t3m: $name.stl refused under /p" yes "$refused"
done
exit $status
