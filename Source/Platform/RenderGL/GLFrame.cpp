#include "GLFrame.h"

#include "GLApi.h"
#include "GLShaders.h"
#include "GLSlateRenderer.h"

namespace
{
// One triangle over the whole frame; each pixel reads its own texel of the
// scene target and stores it as sRGB bytes, rounded as FLinearColor's
// ToFColor rounds.
const char* ResolveVertexShader = R"(#version 330 core
void main()
{
	vec2 P = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
	gl_Position = vec4(P * 2.0 - 1.0, 0.0, 1.0);
}
)";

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
}

FHVGLFrame::FHVGLFrame()
{
	Slate = MakeUnique<FHVGLSlateRenderer>();
	if (!Slate->IsValid())
	{
		Error = Slate->GetError();
		return;
	}
	ResolveProgram = HVGL::BuildProgram(ResolveVertexShader, ResolveFragmentShader, Error);
	if (!ResolveProgram)
	{
		return;
	}
	glUseProgram(ResolveProgram);
	glUniform1i(glGetUniformLocation(ResolveProgram, "uScene"), 0);
	glUseProgram(0);
	// A core context draws only with a vertex array bound, even an empty one.
	glGenVertexArrays(1, &EmptyVertexArray);
}

FHVGLFrame::~FHVGLFrame()
{
	Slate.Reset();
	if (Framebuffer)
	{
		glDeleteFramebuffers(1, &Framebuffer);
	}
	if (ColorTexture)
	{
		glDeleteTextures(1, &ColorTexture);
	}
	if (DepthBuffer)
	{
		glDeleteRenderbuffers(1, &DepthBuffer);
	}
	if (ResolveProgram)
	{
		glDeleteProgram(ResolveProgram);
	}
	if (EmptyVertexArray)
	{
		glDeleteVertexArrays(1, &EmptyVertexArray);
	}
}

bool FHVGLFrame::ResizeTarget(const FIntPoint& Size)
{
	if (Size == TargetSize && Framebuffer)
	{
		return true;
	}
	if (!Framebuffer)
	{
		glGenFramebuffers(1, &Framebuffer);
		glGenTextures(1, &ColorTexture);
		glGenRenderbuffers(1, &DepthBuffer);
	}
	glBindTexture(GL_TEXTURE_2D, ColorTexture);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Size.X, Size.Y, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glBindRenderbuffer(GL_RENDERBUFFER, DepthBuffer);
	glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Size.X, Size.Y);
	glBindRenderbuffer(GL_RENDERBUFFER, 0);
	glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColorTexture, 0);
	glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, DepthBuffer);
	const bool bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	TargetSize = bComplete ? Size : FIntPoint(0, 0);
	return bComplete;
}

void FHVGLFrame::Draw(const FIntPoint& Size, const FSlateWindowElementList* Hud, float DeltaSeconds)
{
	LastSize = FIntPoint(0, 0);
	if (!IsValid() || Size.X <= 0 || Size.Y <= 0 || !ResizeTarget(Size))
	{
		return;
	}
	glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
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
		Context.Framebuffer = Framebuffer;
		Context.DeltaSeconds = DeltaSeconds;
		WorldPass(Context);
		// The pass may have bound something else.
		glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
	}
	if (Hud)
	{
		Slate->Render(*Hud, Size);
	}

	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glViewport(0, 0, Size.X, Size.Y);
	glDisable(GL_BLEND);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_CULL_FACE);
	glDisable(GL_STENCIL_TEST);
	glUseProgram(ResolveProgram);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, ColorTexture);
	glBindVertexArray(EmptyVertexArray);
	glDrawArrays(GL_TRIANGLES, 0, 3);
	glBindVertexArray(0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glUseProgram(0);
	LastSize = Size;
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
