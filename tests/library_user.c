/* A program of a library user's own, for the install checks: it links the
   installed torvane3d, makes a model of one triangle and reads it back. */
#include <torvane3d.h>
int main(void) {
  const float vertices[15] = {0};
  const unsigned short conns[3] = {0, 1, 2};
  Torvane3DSize size = {0, 0};
  if (!Torvane3D_Init(0, 0, &size, 0)) return 1;
  T3DMODEL model = Torvane3D_CreateModel(TORVANE3D_FORMAT_XYZ_UV,
                                         TORVANE3D_PRIMITIVE_TRIANGLES,
                                         vertices, 3, conns, 3);
  int ok = T3DModel_GetParam(model, T3DMODEL_PARAM_CONN_COUNT) == 3;
  Torvane3D_UnInit();
  return ok ? 0 : 1;
}
