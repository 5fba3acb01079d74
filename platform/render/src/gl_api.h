/*
 * Keeps one table of OpenGL functions and turns it into a struct of function pointers.
 * WF_GL_FUNCTIONS applies whatever macro it is given to each pair of pointer type and name: here
 * that declares the members, and in load it fetches them, so the two cannot drift apart. Names are
 * listed without their gl prefix, which load adds when it asks the loader. A GlApi is usable only
 * after load has returned true, and needing a new function means adding one row to the table.
 */
#pragma once
// The OpenGL entry points the renderers use, fetched through the
// host's loader so one binary runs on any driver. All of them exist in both
// OpenGL 3.3 core and OpenGL ES 3.0.

#include <GL/glcorearb.h>

#include <string>

#include "wf/render/renderer.h"

namespace wf::render {

// clang-format off
#define WF_GL_FUNCTIONS(X)                                                     \
  X(PFNGLGETSTRINGPROC, GetString)                                             \
  X(PFNGLGETERRORPROC, GetError)                                               \
  X(PFNGLVIEWPORTPROC, Viewport)                                               \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                           \
  X(PFNGLCLEARPROC, Clear)                                                     \
  X(PFNGLFINISHPROC, Finish)                                                   \
  X(PFNGLENABLEPROC, Enable)                                                   \
  X(PFNGLDISABLEPROC, Disable)                                                 \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                             \
  X(PFNGLCREATESHADERPROC, CreateShader)                                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                     \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                         \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                               \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                       \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                         \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                     \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                           \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                             \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                             \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                 \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                           \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                           \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                     \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                 \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                         \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                         \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                         \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                     \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                     \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                           \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                     \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                         \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                   \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                 \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                       \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                           \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                         \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                             \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                             \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                           \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                             \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                             \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                             \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                           \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                               \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                 \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                           \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                   \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                 \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                               \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                         \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                               \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)   \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)
// clang-format on

struct GlApi {
// Makes one table row into one member: the row for Viewport becomes a pointer of type
// PFNGLVIEWPORTPROC named Viewport, called as gl.Viewport(...) on a GlApi named gl. The null start
// value means a pointer that was not fetched can be told apart from a loaded one, but nothing
// checks it at the call, so calling through it before a successful load is undefined behaviour.
// The helper macro is undefined again right after use, so it does not leak into files that include
// this header.
#define WF_GL_DECLARE(type, name) type name = nullptr;
  // Members are declared in table order, which is also the order load fetches them in. After a
  // failed load the rows before the missing one are therefore filled, the missing one is null, and
  // those after it keep their earlier value, so a partly loaded struct should not be used. Every
  // row is required: adding an entry point that some driver lacks makes load fail there, even if
  // that function would never be called.
  WF_GL_FUNCTIONS(WF_GL_DECLARE)
#undef WF_GL_DECLARE

  // False, naming the first missing entry point in `problem`, when the
  // driver lacks one.
  bool load(GlProcLoader loader, std::string& problem);
};

}  // namespace wf::render
