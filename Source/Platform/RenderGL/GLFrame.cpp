#include "GLFrame.h"

#include "GLApi.h"
#include "GLShaders.h"
#include "GLSlateRenderer.h"

namespace
{
// The resolve, drawn over the whole frame: each pixel reads its own texel of
// the scene target and stores it as sRGB bytes, rounded as FLinearColor's
// ToFColor rounds.
const char* ResolveFragmentShader = R"(#version 330 core
uniform sampler2D uScene;
out vec4 oColor;
float ToSRGB(float Linear)
{
	float L = clamp(Linear, 0.0, 1.0);
	return L <= 0.0031308 ? L * 12.92 : 1.055 * pow(L, 1.0 / 2.4) - 0.055;
}
float Quantise(float V)
{
	return clamp(floor(V * 255.999), 0.0, 255.0) / 255.0;
}
void main()
{
	vec4 C = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0);
	oColor = vec4(Quantise(ToSRGB(C.r)), Quantise(ToSRGB(C.g)), Quantise(ToSRGB(C.b)), Quantise(clamp(C.a, 0.0, 1.0)));
}
)";

// The smaller world target stretched over the frame: each pixel samples the
// world bilinearly where it falls and writes it as linear colour.
const char* UpscaleFragmentShader = R"(#version 330 core
uniform sampler2D uWorld;
uniform vec2 uSize;
out vec4 oColor;
void main()
{
	oColor = vec4(texture(uWorld, gl_FragCoord.xy / uSize).rgb, 1.0);
}
)";

// World resolution share per resolution quality level 0..3.
constexpr float QualityWorldScales[4] = {0.5f, 0.625f, 0.75f, 1.0f};
}

float FHVGLFrame::WorldScaleForQuality(int32 ResolutionQuality)
{
	return ResolutionQuality >= 0 && ResolutionQuality <= 3 ? QualityWorldScales[ResolutionQuality] : 1.0f;
}

void FHVGLFrame::SetWorldScale(float Scale)
{
	WorldScale = FMath::Clamp(Scale, 0.25f, 1.0f);
}

FHVGLFrame::FHVGLFrame(bool bForceOffscreen)
{
	Target.Format = GL_RGBA16F;
	WorldTarget.Format = GL_SRGB8_ALPHA8;
	// The window's framebuffer will do when it stores sRGB and has depth.
	GLint Encoding = GL_LINEAR;
	GLint DepthBits = 0;
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glGetFramebufferAttachmentParameteriv(
		GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &Encoding);
	glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &DepthBits);
	while (glGetError() != GL_NO_ERROR)
	{
	}
	bDirect = !bForceOffscreen && Encoding == GL_SRGB && DepthBits >= 16;

	Slate = MakeUnique<FHVGLSlateRenderer>();
	if (!Slate->IsValid())
	{
		Error = Slate->GetError();
		return;
	}
	ResolveProgram = HVGL::BuildProgram(HVGL::FullScreenVertexShader, ResolveFragmentShader, Error);
	if (!ResolveProgram)
	{
		return;
	}
	glUseProgram(ResolveProgram);
	glUniform1i(glGetUniformLocation(ResolveProgram, "uScene"), 0);
	UpscaleProgram = HVGL::BuildProgram(HVGL::FullScreenVertexShader, UpscaleFragmentShader, Error);
	if (!UpscaleProgram)
	{
		glUseProgram(0);
		return;
	}
	glUseProgram(UpscaleProgram);
	glUniform1i(glGetUniformLocation(UpscaleProgram, "uWorld"), 0);
	UpscaleSizeUniform = glGetUniformLocation(UpscaleProgram, "uSize");
	glUseProgram(0);
	// A core context draws only with a vertex array bound, even an empty one.
	glGenVertexArrays(1, &EmptyVertexArray);
}

FHVGLFrame::~FHVGLFrame()
{
	Slate.Reset();
	Target.Release();
	WorldTarget.Release();
	if (ResolveProgram)
	{
		glDeleteProgram(ResolveProgram);
	}
	if (UpscaleProgram)
	{
		glDeleteProgram(UpscaleProgram);
	}
	if (EmptyVertexArray)
	{
		glDeleteVertexArrays(1, &EmptyVertexArray);
	}
}

bool FHVGLFrame::FRenderTarget::Resize(const FIntPoint& NewSize)
{
	if (NewSize == Size && Framebuffer)
	{
		return true;
	}
	if (!Framebuffer)
	{
		glGenFramebuffers(1, &Framebuffer);
		glGenTextures(1, &ColorTexture);
		glGenRenderbuffers(1, &DepthBuffer);
	}
	// Filtered and clamped for the upscale; the resolve reads texels directly,
	// which ignores both.
	glBindTexture(GL_TEXTURE_2D, ColorTexture);
	glTexImage2D(GL_TEXTURE_2D, 0, GLint(Format), NewSize.X, NewSize.Y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glBindRenderbuffer(GL_RENDERBUFFER, DepthBuffer);
	glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, NewSize.X, NewSize.Y);
	glBindRenderbuffer(GL_RENDERBUFFER, 0);
	glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColorTexture, 0);
	glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, DepthBuffer);
	const bool bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	Size = bComplete ? NewSize : FIntPoint(0, 0);
	return bComplete;
}

void FHVGLFrame::FRenderTarget::Release()
{
	if (Framebuffer)
	{
		glDeleteFramebuffers(1, &Framebuffer);
		glDeleteTextures(1, &ColorTexture);
		glDeleteRenderbuffers(1, &DepthBuffer);
		Framebuffer = ColorTexture = DepthBuffer = 0;
	}
	Size = FIntPoint(0, 0);
}

void FHVGLFrame::Draw(const FIntPoint& Size, const FSlateWindowElementList* Hud, float DeltaSeconds)
{
	LastSize = FIntPoint(0, 0);
	if (!IsValid() || Size.X <= 0 || Size.Y <= 0 || (!bDirect && !Target.Resize(Size)))
	{
		return;
	}
	const uint32 Output = bDirect ? 0 : Target.Framebuffer;
	glBindFramebuffer(GL_FRAMEBUFFER, Output);
	if (bDirect)
	{
		// What is written is linear; GL stores it (and blends) as sRGB.
		glEnable(GL_FRAMEBUFFER_SRGB);
	}
	glViewport(0, 0, Size.X, Size.Y);
	glDisable(GL_SCISSOR_TEST);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	glDepthMask(GL_TRUE);
	glStencilMask(0xFF);
	glClearColor(ClearColor.R, ClearColor.G, ClearColor.B, ClearColor.A);
	glClearDepth(1.0);
	glClearStencil(0);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

	if (WorldPass)
	{
		FHVGLPassContext Context;
		Context.Size = Size;
		Context.Framebuffer = Output;
		Context.DeltaSeconds = DeltaSeconds;
		const FIntPoint Scaled(FMath::Max(1, FMath::RoundToInt(float(Size.X) * WorldScale)),
			FMath::Max(1, FMath::RoundToInt(float(Size.Y) * WorldScale)));
		const bool bScaled = Scaled != Size && WorldTarget.Resize(Scaled);
		if (bScaled)
		{
			// The world at the lower resolution in its own target, cleared
			// as the frame's is; what the pass writes is linear, stored as sRGB.
			Context.Size = Scaled;
			Context.Framebuffer = WorldTarget.Framebuffer;
			glBindFramebuffer(GL_FRAMEBUFFER, WorldTarget.Framebuffer);
			glEnable(GL_FRAMEBUFFER_SRGB);
			glViewport(0, 0, Scaled.X, Scaled.Y);
			glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
		}
		WorldPass(Context);
		// The pass may have bound something else.
		glBindFramebuffer(GL_FRAMEBUFFER, Output);
		if (bDirect)
		{
			glEnable(GL_FRAMEBUFFER_SRGB);
		}
		else
		{
			glDisable(GL_FRAMEBUFFER_SRGB);
		}
		if (bScaled)
		{
			Upscale(Size);
		}
		glViewport(0, 0, Size.X, Size.Y);
	}
	if (Hud)
	{
		Slate->Render(*Hud, Size);
	}
	if (bDirect)
	{
		glDisable(GL_FRAMEBUFFER_SRGB);
	}
	else
	{
		Resolve(Size);
	}
	LastSize = Size;
}

void FHVGLFrame::Upscale(const FIntPoint& Size)
{
	glViewport(0, 0, Size.X, Size.Y);
	glUseProgram(UpscaleProgram);
	glUniform2f(UpscaleSizeUniform, float(Size.X), float(Size.Y));
	DrawFullScreen(UpscaleProgram, WorldTarget.ColorTexture);
}

void FHVGLFrame::Resolve(const FIntPoint& Size)
{
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glViewport(0, 0, Size.X, Size.Y);
	DrawFullScreen(ResolveProgram, Target.ColorTexture);
}

void FHVGLFrame::DrawFullScreen(uint32 Program, uint32 Texture)
{
	glDisable(GL_BLEND);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_CULL_FACE);
	glDisable(GL_STENCIL_TEST);
	glDisable(GL_SCISSOR_TEST);
	glUseProgram(Program);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, Texture);
	glBindVertexArray(EmptyVertexArray);
	glDrawArrays(GL_TRIANGLES, 0, 3);
	glBindVertexArray(0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glUseProgram(0);
}

FSlateImage FHVGLFrame::ReadBack() const
{
	FSlateImage Image;
	if (LastSize.X <= 0 || LastSize.Y <= 0)
	{
		return Image;
	}
	Image.Width = LastSize.X;
	Image.Height = LastSize.Y;
	TArray<FColor> Rows;
	Rows.SetNum(Image.Width * Image.Height);
	glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 4);
	glPixelStorei(GL_PACK_ROW_LENGTH, 0);
	// FColor is stored B, G, R, A, which is what GL_BGRA bytes give.
	glReadPixels(0, 0, Image.Width, Image.Height, GL_BGRA, GL_UNSIGNED_BYTE, Rows.GetData());
	// GL's rows start at the bottom.
	Image.Pixels.SetNum(Image.Width * Image.Height);
	for (int32 Y = 0; Y < Image.Height; ++Y)
	{
		const FColor* From = Rows.GetData() + size_t(Image.Height - 1 - Y) * size_t(Image.Width);
		FColor* To = Image.Pixels.GetData() + size_t(Y) * size_t(Image.Width);
		for (int32 X = 0; X < Image.Width; ++X)
		{
			To[X] = From[X];
		}
	}
	return Image;
}
