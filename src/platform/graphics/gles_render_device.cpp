/*
 * Draws frames with OpenGL ES 3. createGlesRenderDevice() checks the current context and links the
 * shader variants before it makes the device; meshes and textures are then uploaded under handles
 * that draw batches refer to. render() uploads the instances, fills the shadow map, draws the
 * opaque, transparent and overlay batches in that order, resolves multisampling and fences the
 * frame. The passes share a record of the GL state last set (program, texture, culling, winding),
 * so code that changes such state must keep the record in step or reset it.
 */
#include "platform/graphics/gles_render_device.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/log.h"
#include "platform/graphics/gles_multisample_target.h"
#include "platform/graphics/gles_program.h"
#include "platform/graphics/gles_shaders.h"
#include "platform/graphics/mip_chain.h"

namespace Platform {
namespace {

using namespace GlesShaders;

// The vertex array remembers the index buffer and the attribute layout. A vertexArray of 0 means
// the GL objects are not made yet.
struct GlesMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
};

// What a scene program variant adds to colour times tint (see GlesShaders).
enum Feature : unsigned { Textured = 1, Lit = 2, Shadowed = 4 };
// Three feature bits give the indices 0 to 7; 8 itself is no variant, so boundProgram_ uses it for
// "none".
constexpr unsigned variantCount = 8;

// The variants worth building: shadows fall on lit surfaces only.
constexpr bool isVariant(unsigned features) {
    // Rejects 4 (Shadowed alone) and 5 (Shadowed and Textured), which leaves 0, 1, 2, 3, 6 and 7.
    return (features & Shadowed) == 0 || (features & Lit) != 0;
}

struct SceneUniforms {
    GLint viewProjection, shadowTexture, texture, shadowMap, towardsLight, lightColour, ambient,
        shadowStrength, eye;
};

// A scene variant linked with its uniforms looked up; uniforms it lacks are -1, which GL ignores.
struct SceneProgram {
    GlesProgram program;
    SceneUniforms uniforms{};

    SceneProgram() = default;
    explicit SceneProgram(GlesProgram linked) : program(std::move(linked)) {
        // Asks the member, not the parameter: linked has been moved from and holds no program any
        // more.
        const auto at = [&](const char* name) { return program.uniform(name); };
        // Filled by position, so the names must stay in the order SceneUniforms declares its
        // fields; all are GLint, and the compiler would not notice a swap.
        uniforms = {at("u_viewProjection"), at("u_shadowTexture"),  at("u_texture"),
                    at("u_shadowMap"),      at("u_towardsLight"),   at("u_lightColour"),
                    at("u_ambient"),        at("u_shadowStrength"), at("u_eye")};
    }
};

using ScenePrograms = std::array<SceneProgram, variantCount>;

// Owns every GL object it makes and needs the same GL context current for each call that reaches
// GL, the destructor included.
class GlesRenderDevice : public RenderDevice {
public:
    GlesRenderDevice(ScenePrograms scene, GlesProgram shadow)
        : scene_(std::move(scene)), shadow_(std::move(shadow)) {
        shadowViewProjection_ = shadow_.uniform("u_lightViewProjection");
        glGenBuffers(1, &instanceBuffer_);
        // Interface pictures are stretched and sliced: sampling must not wrap round to the far edge.
        glGenSamplers(1, &overlaySampler_);
        glSamplerParameteri(overlaySampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(overlaySampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(overlaySampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(overlaySampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // setSceneUniforms() binds the shadow map in each frame, shadows or not, so a 1 x 1 map
        // exists from the start. renderShadowMap() replaces it at the size a packet asks for.
        allocateShadowMap(1);
    }

    ~GlesRenderDevice() override {
        for (auto& [handle, mesh] : meshes_) {
            deleteMesh(mesh);
        }
        for (auto& [handle, texture] : textures_) {
            glDeleteTextures(1, &texture);
        }
        glDeleteSamplers(1, &overlaySampler_);
        glDeleteTextures(1, &shadowMap_);
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        glDeleteBuffers(1, &instanceBuffer_);
        // Still null when no frame was ever rendered.
        if (frameBefore_ != nullptr) {
            glDeleteSync(frameBefore_);
        }
    }

    std::string_view name() const override { return "gles3"; }

    DeviceMesh uploadMesh(const MeshData& data, DeviceMesh existing) override {
        // Handle 0 asks for a new mesh. Any other keeps its handle and GL objects and has its
        // contents replaced, so batches that refer to it stay valid.
        const DeviceMesh handle = existing != 0 ? existing : ++lastHandle_;
        GlesMesh& mesh = meshes_[handle];
        if (mesh.vertexArray == 0) {
            createMesh(mesh);
        }
        glBindVertexArray(mesh.vertexArray);
        // The vertex buffer has to be bound by hand, as this binding is not part of the vertex
        // array; the index buffer came with the array above.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        return handle;
    }

    void releaseMesh(DeviceMesh handle) override {
        const auto found = meshes_.find(handle);
        // An unknown handle, such as one released already, is ignored.
        if (found != meshes_.end()) {
            deleteMesh(found->second);
            meshes_.erase(found);
        }
    }

    DeviceTexture uploadTexture(const Image& image) override {
        const GLuint texture = startTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        GLint level = 0;
        // The full picture is level 0, so the first smaller one goes to level 1. The trilinear
        // filter set in finishTexture() needs a chain complete down to 1 x 1; GL samples an
        // incomplete one as black.
        for (const Image& smaller : mipLevels(image)) {
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, smaller.rgba.data());
        }
        return finishTexture(texture);
    }

    DeviceTexture uploadCoverage(int width, int height, std::span<const std::uint8_t> coverage) override {
        const GLuint texture = startTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
        GLint level = 0;
        for (const CoverageMask& smaller : mipLevels(width, height, coverage)) {
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_R8, smaller.width, smaller.height, 0, GL_RED,
                         GL_UNSIGNED_BYTE, smaller.coverage.data());
        }
        // Sampled as the white picture it stands for, with the coverage as alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        // A stored 51 is thus sampled as (1, 1, 1, 0.2), and the shaders need no variant for
        // coverage textures.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        return finishTexture(texture);
    }

    void releaseTexture(DeviceTexture handle) override {
        const auto found = textures_.find(handle);
        if (found != textures_.end()) {
            glDeleteTextures(1, &found->second);
            textures_.erase(found);
        }
    }

    void render(const FramePacket& packet, FrameStatistics& statistics) override {
        // Kept for readPixels(), which has no packet to ask.
        width_ = packet.width;
        height_ = packet.height;
        // Comes before every pass, because the shadow casters read the same instance buffer as the
        // scene and the overlay.
        uploadInstances(packet.instances);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW); // see MeshData: the world is left-handed
        // Set together with glFrontFace() above: draw() changes the winding only when a batch
        // differs from this record.
        mirrored_ = false;
        const bool shadows = packet.light.shadowStrength > 0.0f && packet.light.shadowMapSize > 0;
        if (shadows) {
            renderShadowMap(packet, statistics);
        }

        // Follows the shadow pass, which leaves its own framebuffer and viewport set.
        target_.bind(packet.width, packet.height);
        glViewport(0, 0, packet.width, packet.height);
        // glClear() clears depth only while depth writing is on.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClearColor(packet.clearColor.x, packet.clearColor.y, packet.clearColor.z, packet.clearColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        setSceneUniforms(packet, shadows);
        drawPass(packet.opaque, statistics);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque picture stays opaque: alpha 0.5 over 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not
        // hide each other. They blend in the order the packet lists them.
        glDepthMask(GL_FALSE);
        drawPass(packet.transparent, statistics);
        if (!packet.overlay.empty()) {
            renderOverlay(packet, statistics);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        target_.resolve();
        // The frame is complete: hand it to the GPU now. A swap would do it, but not on a pbuffer (an
        // offscreen window), where a software rasteriser then keeps binning frame after frame into
        // one scene, holding hundreds of megabytes, until something else makes it draw.
        const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // The flush also sends off the fence: waitForFrameBefore() waits without the flag that
        // would flush, and an unsent fence might never be signalled.
        glFlush();
        waitForFrameBefore(drawn);
    }

    int useMultisamples(int samples) override { return target_.request(samples); }

    Result<Image> readPixels() override {
        if (width_ <= 0 || height_ <= 0) {
            return Error{"nothing has been rendered yet"};
        }
        Image image;
        image.width = width_;
        image.height = height_;
        image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        // The window's framebuffer holds the finished picture, as resolve() has averaged any
        // samples into it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            return Error{"reading the framebuffer failed (GL error " + std::to_string(error) + ")"};
        }
        // GL's rows start at the bottom.
        const std::size_t row = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t> swap(row);
        // Swaps each row with its mirror image and stops at the middle: with 5 rows, 0 goes with 4
        // and 1 with 3, and row 2 stays.
        for (int y = 0; y < height_ / 2; ++y) {
            std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
        return image;
    }

private:
    // A new texture, bound, ready for its levels.
    static GLuint startTexture() {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Coverage rows are one byte per pixel and tightly packed. GL's default alignment of 4
        // would take a row of 5 pixels to fill 8 bytes and read the rows askew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        return texture;
    }

    // The bound texture's sampling, trilinear and repeating, and its handle.
    DeviceTexture finishTexture(GLuint texture) {
        // These calls act on the bound texture, so the one from startTexture() must still be bound
        // here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // Meshes and textures draw from one counter that only goes up, so a released handle is not
        // soon given to something else.
        const DeviceTexture handle = ++lastHandle_;
        textures_[handle] = texture;
        return handle;
    }

    static void createMesh(GlesMesh& mesh) {
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glGenBuffers(1, &mesh.indices);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        // Recorded in the vertex array, which is why it must be bound first; uploadMesh() and
        // draw() then never bind the index buffer themselves.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            // Captures the buffer bound to GL_ARRAY_BUFFER at this moment, here the mesh's
            // vertices.
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(Position, 3, offsetof(Vertex, position));
        attribute(Normal, 3, offsetof(Vertex, normal));
        attribute(Uv, 2, offsetof(Vertex, uv));
        attribute(Tint, 4, offsetof(Vertex, tint));
        // The instance attributes advance once per instance, not per vertex. Their pointers are
        // left to bindInstances(), as they change with every batch. The loop relies on their
        // locations running from Model to Shininess without foreign ones in between.
        for (GLuint location = Model; location <= Shininess; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
    }

    static void deleteMesh(GlesMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }

    // One frame may wait to be drawn behind the one being drawn, no more: a software rasteriser would
    // otherwise let the game bin frame after frame ahead of it, each holding megabytes of work.
    void waitForFrameBefore(GLsync drawn) {
        if (frameBefore_ != nullptr) {
            constexpr GLuint64 longestWaitNanoseconds = 1'000'000'000; // a stuck driver cannot hang the game
            (void)glClientWaitSync(frameBefore_, 0, longestWaitNanoseconds); // late or not, the frame goes on
            // Deleted even when the wait timed out, so at most one fence is kept.
            glDeleteSync(frameBefore_);
        }
        // Takes over the new fence; the next frame or the destructor deletes it.
        frameBefore_ = drawn;
    }

    void uploadInstances(std::span<const InstanceData> instances) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const std::size_t bytes = instances.size() * sizeof(InstanceData);
        // Growing at least twofold saves a new size for every few instances added: from 1000
        // bytes, a need of 1100 gives 2000 and a need of 5000 gives 5000. The capacity never
        // shrinks.
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        }
        // A fresh store each frame: the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
        }
    }

    // Points the instance attributes of the bound vertex array at the batch's run of instances.
    void bindInstances(std::uint32_t firstInstance) const {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The instanced draw call has no parameter for a first instance, so the start goes into
        // the pointers: with firstInstance 10, they all begin 10 records into the buffer.
        const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
        // A matrix attribute takes four locations, one for each column of four floats, 16 bytes
        // apart.
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(Model + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, model) +
                                                                column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(Colour, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(Shininess, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, shininess)));
    }

    // Binds the batch's mesh and instances; false when the mesh is unknown.
    bool bindBatch(const DrawBatch& batch) {
        const auto found = meshes_.find(batch.mesh);
        // Empty batches are turned away too, so that callers neither draw nor count them.
        if (found == meshes_.end() || batch.instanceCount == 0 || batch.indexCount == 0) {
            return false;
        }
        glBindVertexArray(found->second.vertexArray);
        bindInstances(batch.firstInstance);
        return true;
    }

    void draw(const DrawBatch& batch) {
        // Mirroring reverses the winding of a triangle on screen; without the switch, culling
        // would remove the front faces and keep the back ones. The record carries over from pass
        // to pass.
        if (batch.mirrored != mirrored_) {
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            mirrored_ = batch.mirrored;
        }
        // GL takes the start as an offset in bytes: firstIndex 6 becomes 24.
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(batch.instanceCount));
    }

    void allocateShadowMap(int size) {
        // An unchanged size also keeps the verdict in shadowMapUsable_, so a size that failed is
        // not tried, or logged, again in each frame.
        if (size == shadowMapSize_) {
            return;
        }
        shadowMapSize_ = size;
        if (shadowMap_ == 0) {
            glGenTextures(1, &shadowMap_);
            glGenFramebuffers(1, &shadowFramebuffer_);
        }
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        // 16 bits are steps far finer than the offsets that keep surfaces from shadowing themselves,
        // and half the memory that every lit pixel's lookup reads from.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of a depth comparison instead of the depth: lit where the
        // reference is no farther than the stored value. Linear filtering then blends neighbouring
        // results, which softens shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so colour output and reading are switched off for this
        // framebuffer.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("Renderer: the shadow map framebuffer is incomplete; shadows are off");
            shadowMapUsable_ = false;
        } else {
            shadowMapUsable_ = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void renderShadowMap(const FramePacket& packet, FrameStatistics& statistics) {
        allocateShadowMap(packet.light.shadowMapSize);
        // setSceneUniforms() checks the same flag, so the scene is then drawn with the unshadowed
        // variants.
        if (!shadowMapUsable_) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glViewport(0, 0, shadowMapSize_, shadowMapSize_);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadow_.id());
        glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE,
                           glm::value_ptr(packet.light.shadowViewProjection));
        // Slope-scaled offset keeps lit faces from shadowing themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Moves the stored depth away from the light by 1.5 times the polygon's slope plus 2 of
        // the smallest depth steps.
        glPolygonOffset(1.5f, 2.0f);
        for (const DrawBatch& batch : packet.shadowCasters) {
            if (bindBatch(batch)) {
                draw(batch);
                ++statistics.drawCalls;
                ++statistics.shadowDrawCalls;
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // The frame's uniforms into every variant, which then keep them while the frame draws.
    void setSceneUniforms(const FramePacket& packet, bool shadows) {
        const glm::mat4 viewProjection = packet.projection * packet.view;
        // The packet's direction runs from the light into the scene; the shaders want the way
        // back.
        const glm::vec3 towardsLight = -packet.light.direction;
        // The view matrix takes world to camera, so the last column of its inverse is the camera's
        // position in the world.
        const glm::vec3 eye{glm::inverse(packet.view)[3]};
        for (unsigned features = 0; features < variantCount; ++features) {
            if (!isVariant(features)) {
                continue;
            }
            const SceneUniforms& uniforms = scene_[features].uniforms;
            glUseProgram(scene_[features].program.id());
            glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniformMatrix4fv(uniforms.shadowTexture, 1, GL_FALSE,
                               glm::value_ptr(packet.light.shadowTexture));
            glUniform3fv(uniforms.towardsLight, 1, glm::value_ptr(towardsLight));
            glUniform3fv(uniforms.eye, 1, glm::value_ptr(eye));
            glUniform3fv(uniforms.lightColour, 1, glm::value_ptr(packet.light.color));
            glUniform3fv(uniforms.ambient, 1, glm::value_ptr(packet.light.ambient));
            glUniform1f(uniforms.shadowStrength, packet.light.shadowStrength);
            // Texture units, not texture names: unit 0 takes each batch's picture, unit 1 the
            // shadow map bound below.
            glUniform1i(uniforms.texture, 0);
            glUniform1i(uniforms.shadowMap, 1);
        }
        shadowsSampled_ = shadows && shadowMapUsable_;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glActiveTexture(GL_TEXTURE0);
        // Neither value matches a real variant or texture, so the first batch sets both. The loop
        // above has changed the program, and uploads between frames may have changed the bound
        // texture.
        boundProgram_ = variantCount;
        boundTexture_ = UINT32_MAX;
        cullingOn_ = true;
    }

    // Over the finished scene: no depth, pixels through the overlay projection, clamped sampling.
    void renderOverlay(const FramePacket& packet, FrameStatistics& statistics) {
        glDisable(GL_DEPTH_TEST);
        // The overlay is unlit: only those variants draw in screen pixels.
        for (const unsigned features : {0u, unsigned{Textured}}) {
            glUseProgram(scene_[features].program.id());
            // Replaces the scene's matrix in these two variants, so the overlay has to come last;
            // setSceneUniforms() writes the scene's again in the next frame.
            glUniformMatrix4fv(scene_[features].uniforms.viewProjection, 1, GL_FALSE,
                               glm::value_ptr(packet.overlayProjection));
        }
        // The loop above changed the program without drawPass() knowing.
        boundProgram_ = variantCount;
        // A sampler object overrides the texture's own repeating setting, so one texture can serve
        // the scene and the interface.
        glBindSampler(0, overlaySampler_);
        drawPass(packet.overlay, statistics, Pass::Overlay);
        // Left bound, it would clamp the scene's repeating textures as well.
        glBindSampler(0, 0);
        glEnable(GL_DEPTH_TEST);
    }

    enum class Pass { Scene, Overlay };

    void drawPass(std::span<const DrawBatch> batches, FrameStatistics& statistics, Pass pass = Pass::Scene) {
        for (const DrawBatch& batch : batches) {
            if (!bindBatch(batch)) {
                continue;
            }
            const auto texture = textures_.find(batch.texture);
            // A batch whose texture is unknown is still drawn, in its plain colours.
            const bool textured = texture != textures_.end();
            if (textured && batch.texture != boundTexture_) {
                glBindTexture(GL_TEXTURE_2D, texture->second);
                boundTexture_ = batch.texture;
            }
            // The bits add up to the variant's index: a textured, lit batch that receives shadows
            // gets 1 + 2 + 4 = 7. Shadowed is added only with Lit, so the index always names a
            // variant that was built.
            unsigned features = (textured ? Textured : 0u) | (batch.lit ? Lit : 0u);
            if (batch.lit && batch.receivesShadows && shadowsSampled_) {
                features |= Shadowed;
            }
            if (features != boundProgram_) {
                glUseProgram(scene_[features].program.id());
                boundProgram_ = features;
            }
            // Sprites show both sides.
            if (batch.lit != cullingOn_) {
                batch.lit ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                cullingOn_ = batch.lit;
            }
            draw(batch);
            ++statistics.drawCalls;
            if (pass == Pass::Overlay) {
                ++statistics.overlayDrawCalls;
            } else {
                statistics.instances += batch.instanceCount;
            }
            // Three indices make a triangle: 36 indices drawn for 10 instances count 12 * 10 =
            // 120.
            statistics.triangles += batch.indexCount / 3 * batch.instanceCount;
        }
        // A pass may end on unlit batches; culling goes back on so that the next pass starts from
        // a known state.
        if (!cullingOn_) {
            glEnable(GL_CULL_FACE);
            cullingOn_ = true;
        }
    }

    ScenePrograms scene_;
    GlesProgram shadow_;
    // Destroyed after the destructor's body has run, so the GL context must last until then.
    GlesMultisampleTarget target_;
    GLint shadowViewProjection_ = -1;
    std::unordered_map<DeviceMesh, GlesMesh> meshes_;
    std::unordered_map<DeviceTexture, GLuint> textures_;
    std::uint32_t lastHandle_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsync frameBefore_ = nullptr; // the last frame's end, until the next frame's is issued
    // In bytes, not instances.
    std::size_t instanceCapacity_ = 0;
    GLuint overlaySampler_ = 0;
    GLuint shadowMap_ = 0;
    GLuint shadowFramebuffer_ = 0;
    int shadowMapSize_ = 0;
    bool shadowMapUsable_ = false;
    // Size of the last rendered frame; 0 until there is one, which readPixels() reports as an
    // error.
    int width_ = 0;
    int height_ = 0;
    unsigned boundProgram_ = variantCount;
    DeviceTexture boundTexture_ = UINT32_MAX;
    bool shadowsSampled_ = false;
    bool cullingOn_ = true;
    bool mirrored_ = false;
};

} // namespace

Result<std::unique_ptr<RenderDevice>> createGlesRenderDevice() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString() returns null when no context is current.
    if (version == nullptr) {
        return Error{"no GL context is current"};
    }
    // Compares the first 11 characters, so any minor version of 3 passes.
    if (std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        return Error{std::string("the GL context is \"") + version + "\", not OpenGL ES 3"};
    }
    // Every variant is compiled and linked now, not at the first draw that needs it.
    ScenePrograms scene;
    for (unsigned features = 0; features < variantCount; ++features) {
        if (!isVariant(features)) {
            continue;
        }
        // GLSL wants the version line before everything else, so the defines follow it and the
        // shader's own text comes last.
        std::string defines = "#version 300 es\n";
        std::string name = "scene";
        for (const auto& [feature, word] :
             {std::pair{Textured, "TEXTURED"}, {Lit, "LIT"}, {Shadowed, "SHADOWED"}}) {
            // Features 3 defines TEXTURED and LIT, and errors then speak of "scene TEXTURED LIT".
            if ((features & feature) != 0) {
                defines += std::string("#define ") + word + "\n";
                name += std::string(" ") + word;
            }
        }
        auto program =
            GlesProgram::build((defines + sceneVertex).c_str(), (defines + sceneFragment).c_str(), name);
        if (!program) {
            // The programs built so far are deleted along with the local array.
            return program.error();
        }
        scene[features] = SceneProgram(std::move(program).value());
    }
    auto shadow = GlesProgram::build(shadowVertex, shadowFragment, "shadow");
    if (!shadow) {
        return shadow.error();
    }
    return std::unique_ptr<RenderDevice>(
        std::make_unique<GlesRenderDevice>(std::move(scene), std::move(shadow).value()));
}

} // namespace Platform
