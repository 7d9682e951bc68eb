/*
 * Draws into memory on the GPU instead of the window and copies the result back. Create builds the
 * target and checks it, Bind and Unbind steer the drawing, and ReadPixels fetches the image; all
 * of them work on the current context's bindings.
 */
#include "engine/backend/Framebuffer.h"

#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<Framebuffer> Framebuffer::Create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Asking for storage above the driver's limit is an OpenGL error, so such sizes are refused
    // before anything is created.
    if (width > largest || height > largest) return nullptr;

    std::unique_ptr<Framebuffer> target(new Framebuffer());
    target->_width = width;
    target->_height = height;
    glGenFramebuffers(1, &target->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    glGenRenderbuffers(1, &target->_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, target->_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_colour);
    glGenRenderbuffers(1, &target->_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->_depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Dropping `target` here runs the destructor, which deletes the objects made so far.
    if (!complete) return nullptr;
    return target;
}

Framebuffer::~Framebuffer() {
    if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
    if (_colour != 0) glDeleteRenderbuffers(1, &_colour);
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

// Leaves the viewport as Bind set it.
void Framebuffer::Unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PixelBuffer Framebuffer::ReadPixels() const {
    PixelBuffer image(_width, _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // Rows are packed without padding, whatever alignment was set before, to match the tight RGBA
    // bytes of the image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL returns the bottom row first, while the image keeps its top row first.
    image.FlipRows();
    return image;
}

} // namespace engine
