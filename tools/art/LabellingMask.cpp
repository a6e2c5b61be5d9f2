/*
 * Paints an opaque white canvas with cairo, lends its pixels to an SDL surface and has SDL_image
 * encode them as a JPEG at the given path.
 */
#include "LabellingMask.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "Canvas.h"
#include "Paint.h"

namespace art {

void LabellingMask::write(const std::string& path) {
  Canvas canvas(WIDTH, HEIGHT);
  setColour(canvas.cr(), 0xFFFFFF);
  cairo_paint(canvas.cr());
  // SDL reads the pixel memory directly, so cairo must finish its pending drawing first.
  cairo_surface_flush(canvas.surface());

  if ((IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) == 0) throw std::runtime_error(std::string("no JPEG writer: ") + IMG_GetError());
  // The surface borrows the canvas's pixels, so the canvas must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(canvas.surface()), WIDTH, HEIGHT, 32,
      cairo_image_surface_get_stride(canvas.surface()), SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot hand the mask to SDL: ") + SDL_GetError());
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  // A failed write leaves its remains here, not under the real name.
  const std::string partial = path + ".part";
  const int failed = IMG_SaveJPG(surface, partial.c_str(), 92);
  SDL_FreeSurface(surface);
  IMG_Quit();
  if (failed != 0) throw std::runtime_error(path + ": cannot be written: " + IMG_GetError());
  std::filesystem::rename(partial, target);
}

}  // namespace art
