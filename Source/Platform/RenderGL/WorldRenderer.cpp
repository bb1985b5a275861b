#include "Platform/RenderGL/WorldRenderer.h"

#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLShaders.h"

#include <unordered_map>

namespace
{
// Instanced meshes and procedural sections share one vertex layout: position
// and normal per vertex; per instance the four columns of the transform, the
// colour and the parameters (glow, roughness, metallic).
const char* MainVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColumn0;
layout(location = 3) in vec4 aColumn1;
layout(location = 4) in vec4 aColumn2;
layout(location = 5) in vec4 aColumn3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vParams;
void main()
{
	mat4 Model = mat4(aColumn0, aColumn1, aColumn2, aColumn3);
	vec4 World = Model * vec4(aPosition, 1.0);
	vWorld = World.xyz;
	vNormal = transpose(inverse(mat3(Model))) * aNormal;
	vColor = aColor;
	vParams = aParams;
	gl_Position = uViewProjection * World;
}
)";

const char* MainFragmentShader = R"(#version 330 core
#define MAX_LIGHTS 32
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uEye;
uniform int uLightCount;
// xyz position, w radius.
uniform vec4 uLightPosition[MAX_LIGHTS];
// rgb colour times intensity, w cosine of the inner cone (-2 for a point light).
uniform vec4 uLightColor[MAX_LIGHTS];
// xyz direction, w cosine of the outer cone.
uniform vec4 uLightDirection[MAX_LIGHTS];
uniform vec3 uMoonDirection;
uniform vec3 uMoonColor;
uniform int uShadowOn;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
// density, height falloff, height, on.
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uTranslucent;
uniform int uTextOn;
uniform sampler2D uText;
// origin xy, size zw.
uniform vec4 uTextRect;
out vec4 oColor;

// How much a local light of this radius reaches at this distance: the inverse
// square in metres, windowed to nothing at the radius.
float Falloff(float Distance, float Radius)
{
	float Ratio = Distance / Radius;
	float Window = clamp(1.0 - Ratio * Ratio * Ratio * Ratio, 0.0, 1.0);
	float Metres = Distance / 100.0;
	return Window * Window / (Metres * Metres + 1.0);
}

float MoonShadow(vec3 World, float Slope)
{
	if (uShadowOn == 0)
	{
		return 1.0;
	}
	vec4 P = uShadowMatrix * vec4(World, 1.0);
	vec3 UV = P.xyz / P.w * 0.5 + 0.5;
	if (UV.x <= 0.0 || UV.x >= 1.0 || UV.y <= 0.0 || UV.y >= 1.0 || UV.z >= 1.0)
	{
		return 1.0;
	}
	UV.z -= 0.0015 + 0.003 * Slope;
	vec2 Texel = vec2(1.0 / 2048.0);
	float Lit = 0.0;
	Lit += texture(uShadowMap, vec3(UV.xy + vec2(-0.5, -0.5) * Texel, UV.z));
	Lit += texture(uShadowMap, vec3(UV.xy + vec2(0.5, -0.5) * Texel, UV.z));
	Lit += texture(uShadowMap, vec3(UV.xy + vec2(-0.5, 0.5) * Texel, UV.z));
	Lit += texture(uShadowMap, vec3(UV.xy + vec2(0.5, 0.5) * Texel, UV.z));
	return Lit * 0.25;
}

void main()
{
	vec3 Base = vColor.rgb;
	float Glow = vParams.x;
	vec3 ToEye = uEye - vWorld;
	float EyeDistance = length(ToEye);
	vec3 V = ToEye / max(EyeDistance, 0.001);
	vec3 Colour;
	float Alpha = 1.0;
	if (uTranslucent != 0)
	{
		// See-through pieces light themselves: their colour, raised by their glow.
		Colour = Base * (0.35 + Glow);
		Alpha = clamp(vColor.a, 0.0, 1.0);
		if (uTextOn != 0)
		{
			vec4 T = texture(uText, (vWorld.xy - uTextRect.xy) / uTextRect.zw);
			Colour *= T.rgb * 0.4;
			Alpha *= T.a;
		}
	}
	else
	{
		vec3 N = normalize(vNormal);
		// Two-sided: a face seen from behind is lit as its front.
		if (dot(N, V) < 0.0)
		{
			N = -N;
		}
		float Shininess = mix(64.0, 4.0, vParams.y);
		vec3 Specular = mix(vec3(0.04), Base, vParams.z);
		vec3 Diffuse = Base * (1.0 - vParams.z * 0.7);
		// A faint sky light so nothing is wholly black.
		vec3 Light = Diffuse * (uMoonColor * 0.04 + vec3(0.004));
		float MoonN = dot(N, -uMoonDirection);
		if (MoonN > 0.0)
		{
			float Shadow = MoonShadow(vWorld, 1.0 - MoonN);
			vec3 H = normalize(-uMoonDirection + V);
			Light += uMoonColor * 0.05 * Shadow * (Diffuse * MoonN + Specular * pow(max(dot(N, H), 0.0), Shininess));
		}
		for (int i = 0; i < uLightCount; ++i)
		{
			vec3 ToLight = uLightPosition[i].xyz - vWorld;
			float Distance = length(ToLight);
			if (Distance >= uLightPosition[i].w)
			{
				continue;
			}
			vec3 L = ToLight / max(Distance, 0.001);
			float NL = dot(N, L);
			if (NL <= 0.0)
			{
				continue;
			}
			float Reach = Falloff(Distance, uLightPosition[i].w);
			if (uLightColor[i].w > -1.5)
			{
				float Along = dot(-L, uLightDirection[i].xyz);
				Reach *= smoothstep(uLightDirection[i].w, max(uLightColor[i].w, uLightDirection[i].w + 0.001), Along);
			}
			vec3 H = normalize(L + V);
			Light += uLightColor[i].rgb * 0.08 * Reach * (Diffuse * NL + Specular * pow(max(dot(N, H), 0.0), Shininess));
		}
		Colour = Light + Base * Glow * 0.35;
	}
	if (uFog.w > 0.0)
	{
		// Height fog: thicker low down, thinning above its height.
		float Height = max((vWorld.z + uEye.z) * 0.5 - uFog.z, 0.0);
		float Amount = 1.0 - exp(-uFog.x * EyeDistance / 1000.0 * exp(-uFog.y * Height / 1000.0));
		Colour = mix(Colour, uFogColor * Alpha, clamp(Amount, 0.0, 1.0));
	}
	// Too bright a colour is scaled down whole, keeping its hue.
	float Peak = max(Colour.r, max(Colour.g, Colour.b));
	if (Peak > 1.0)
	{
		Colour /= Peak;
	}
	oColor = vec4(Colour * Alpha, Alpha);
}
)";

const char* ShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColumn0;
layout(location = 3) in vec4 aColumn1;
layout(location = 4) in vec4 aColumn2;
layout(location = 5) in vec4 aColumn3;
uniform mat4 uViewProjection;
void main()
{
	gl_Position = uViewProjection * (mat4(aColumn0, aColumn1, aColumn2, aColumn3) * vec4(aPosition, 1.0));
}
)";

const char* ShadowFragmentShader = R"(#version 330 core
void main()
{
}
)";

constexpr int32 NumShapes = 5;
constexpr GLsizei InstanceStride = sizeof(FHVSceneInstance);
static_assert(sizeof(FHVSceneInstance) == 24 * sizeof(float));

// Points the per-instance attributes at Offset bytes into the bound buffer.
void SetInstanceAttributes(size_t Offset)
{
	for (GLuint i = 0; i < 6; ++i)
	{
		glEnableVertexAttribArray(2 + i);
		glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, InstanceStride,
			reinterpret_cast<const void*>(Offset + i * 4 * sizeof(float)));
		glVertexAttribDivisor(2 + i, 1);
	}
}

FHVMat4 Ortho(double Left, double Right, double Bottom, double Top, double Near, double Far)
{
	FHVMat4 P;
	P.At(0, 0) = float(2 / (Right - Left));
	P.At(1, 1) = float(2 / (Top - Bottom));
	P.At(2, 2) = float(-2 / (Far - Near));
	P.At(0, 3) = float(-(Right + Left) / (Right - Left));
	P.At(1, 3) = float(-(Top + Bottom) / (Top - Bottom));
	P.At(2, 3) = float(-(Far + Near) / (Far - Near));
	return P;
}
}

struct FHVWorldRenderer::FImpl
{
	GLuint MainProgram = 0;
	GLuint ShadowProgram = 0;
	struct FShapeMesh
	{
		GLuint VertexArray = 0;
		GLuint Vertices = 0;
		GLuint Indices = 0;
		GLsizei Count = 0;
	};
	FShapeMesh Shapes[NumShapes];
	GLuint InstanceBuffer = 0;
	// A vertex array for procedural sections, re-pointed per section.
	GLuint SectionArray = 0;
	GLuint SectionVertices = 0;
	GLuint SectionIndices = 0;
	GLuint ShadowFramebuffer = 0;
	GLuint ShadowTexture = 0;
	GLuint WhiteTexture = 0;
	struct FTexture
	{
		TWeakObjectPtr<UTexture2D> Asset;
		GLuint Name = 0;
	};
	std::unordered_map<const UTexture2D*, FTexture> Textures;
	// Uniform locations of the main program.
	GLint ViewProjection = -1, Eye = -1, LightCount = -1, LightPosition = -1, LightColor = -1, LightDirection = -1,
		  MoonDirection = -1, MoonColor = -1, ShadowOn = -1, ShadowMatrix = -1, ShadowMap = -1, Fog = -1,
		  FogColor = -1, Translucent = -1, TextOn = -1, Text = -1, TextRect = -1;
	GLint ShadowViewProjection = -1;
	TArray<float> SectionScratch;

	GLuint TextureFor(const UTexture2D* Texture)
	{
		auto Found = Textures.find(Texture);
		if (Found != Textures.end())
		{
			if (Found->second.Asset.Get() == Texture)
			{
				return Found->second.Name;
			}
			glDeleteTextures(1, &Found->second.Name);
			Textures.erase(Found);
		}
		if (!::IsValid(Texture))
		{
			return WhiteTexture;
		}
		const FColor* Pixels = Texture->GetSlateTexturePixels();
		const int32 W = Texture->GetSizeX();
		const int32 H = Texture->GetSizeY();
		if (!Pixels || W <= 0 || H <= 0)
		{
			return WhiteTexture;
		}
		FTexture Entry;
		Entry.Asset = Texture;
		glGenTextures(1, &Entry.Name);
		glBindTexture(GL_TEXTURE_2D, Entry.Name);
		// Rows come from the top; the floor's texture coordinates count from
		// the rectangle's low corner, so the first row lands at V = 0.
		glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, W, H, 0, GL_BGRA, GL_UNSIGNED_BYTE, Pixels);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
		Textures[Texture] = Entry;
		return Entry.Name;
	}
};

FHVWorldRenderer::FHVWorldRenderer() : Impl(std::make_unique<FImpl>())
{
	FImpl& I = *Impl;
	I.MainProgram = HVGL::BuildProgram(MainVertexShader, MainFragmentShader, Error);
	if (!I.MainProgram)
	{
		return;
	}
	I.ShadowProgram = HVGL::BuildProgram(ShadowVertexShader, ShadowFragmentShader, Error);
	if (!I.ShadowProgram)
	{
		return;
	}
	const GLuint P = I.MainProgram;
	I.ViewProjection = glGetUniformLocation(P, "uViewProjection");
	I.Eye = glGetUniformLocation(P, "uEye");
	I.LightCount = glGetUniformLocation(P, "uLightCount");
	I.LightPosition = glGetUniformLocation(P, "uLightPosition");
	I.LightColor = glGetUniformLocation(P, "uLightColor");
	I.LightDirection = glGetUniformLocation(P, "uLightDirection");
	I.MoonDirection = glGetUniformLocation(P, "uMoonDirection");
	I.MoonColor = glGetUniformLocation(P, "uMoonColor");
	I.ShadowOn = glGetUniformLocation(P, "uShadowOn");
	I.ShadowMatrix = glGetUniformLocation(P, "uShadowMatrix");
	I.ShadowMap = glGetUniformLocation(P, "uShadowMap");
	I.Fog = glGetUniformLocation(P, "uFog");
	I.FogColor = glGetUniformLocation(P, "uFogColor");
	I.Translucent = glGetUniformLocation(P, "uTranslucent");
	I.TextOn = glGetUniformLocation(P, "uTextOn");
	I.Text = glGetUniformLocation(P, "uText");
	I.TextRect = glGetUniformLocation(P, "uTextRect");
	I.ShadowViewProjection = glGetUniformLocation(I.ShadowProgram, "uViewProjection");

	glGenBuffers(1, &I.InstanceBuffer);
	for (int32 S = 0; S < NumShapes; ++S)
	{
		const FHVMeshData Data = HVWorldMeshes::MakeUnitShape(static_cast<HVWorldMeshes::EShape>(S));
		FImpl::FShapeMesh& M = I.Shapes[S];
		glGenVertexArrays(1, &M.VertexArray);
		glBindVertexArray(M.VertexArray);
		glGenBuffers(1, &M.Vertices);
		glBindBuffer(GL_ARRAY_BUFFER, M.Vertices);
		glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(Data.Vertices.Num() * sizeof(FHVMeshVertex)), Data.Vertices.GetData(),
			GL_STATIC_DRAW);
		glEnableVertexAttribArray(0);
		glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FHVMeshVertex), nullptr);
		glEnableVertexAttribArray(1);
		glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(FHVMeshVertex),
			reinterpret_cast<const void*>(3 * sizeof(float)));
		glGenBuffers(1, &M.Indices);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, M.Indices);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(Data.Indices.Num() * sizeof(uint32)), Data.Indices.GetData(),
			GL_STATIC_DRAW);
		M.Count = GLsizei(Data.Indices.Num());
	}
	glGenVertexArrays(1, &I.SectionArray);
	glGenBuffers(1, &I.SectionVertices);
	glGenBuffers(1, &I.SectionIndices);
	glBindVertexArray(I.SectionArray);
	glBindBuffer(GL_ARRAY_BUFFER, I.SectionVertices);
	glEnableVertexAttribArray(0);
	glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
	glEnableVertexAttribArray(1);
	glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.SectionIndices);
	glBindVertexArray(0);

	glGenTextures(1, &I.ShadowTexture);
	glBindTexture(GL_TEXTURE_2D, I.ShadowTexture);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
		GL_UNSIGNED_INT, nullptr);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
	glGenFramebuffers(1, &I.ShadowFramebuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, I.ShadowFramebuffer);
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, I.ShadowTexture, 0);
	glDrawBuffer(GL_NONE);
	glReadBuffer(GL_NONE);
	if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
	{
		Error = TEXT("The shadow map cannot be drawn to");
	}
	glBindFramebuffer(GL_FRAMEBUFFER, 0);

	const uint8 White[4] = {255, 255, 255, 255};
	glGenTextures(1, &I.WhiteTexture);
	glBindTexture(GL_TEXTURE_2D, I.WhiteTexture);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, White);
	glBindTexture(GL_TEXTURE_2D, 0);
}

FHVWorldRenderer::~FHVWorldRenderer()
{
	FImpl& I = *Impl;
	for (FImpl::FShapeMesh& M : I.Shapes)
	{
		glDeleteVertexArrays(1, &M.VertexArray);
		glDeleteBuffers(1, &M.Vertices);
		glDeleteBuffers(1, &M.Indices);
	}
	for (auto& [Key, T] : I.Textures)
	{
		glDeleteTextures(1, &T.Name);
	}
	glDeleteBuffers(1, &I.InstanceBuffer);
	glDeleteVertexArrays(1, &I.SectionArray);
	glDeleteBuffers(1, &I.SectionVertices);
	glDeleteBuffers(1, &I.SectionIndices);
	glDeleteFramebuffers(1, &I.ShadowFramebuffer);
	glDeleteTextures(1, &I.ShadowTexture);
	glDeleteTextures(1, &I.WhiteTexture);
	glDeleteProgram(I.MainProgram);
	glDeleteProgram(I.ShadowProgram);
}

void FHVWorldRenderer::Draw(const FHVWorldScene& Scene, uint32 Framebuffer, FIntPoint Size)
{
	LastDrawCalls = 0;
	if (!IsValid() || !Scene.bHasView || Size.X <= 0 || Size.Y <= 0)
	{
		return;
	}
	FImpl& I = *Impl;

	// Every batch's instances in one buffer, batch after batch.
	TArray<size_t> Offsets;
	size_t Total = 0;
	for (const FHVSceneBatch& B : Scene.Batches)
	{
		Offsets.Add(Total);
		Total += size_t(B.Instances.Num()) * sizeof(FHVSceneInstance);
	}
	glBindBuffer(GL_ARRAY_BUFFER, I.InstanceBuffer);
	glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(Total), nullptr, GL_STREAM_DRAW);
	for (int32 b = 0; b < Scene.Batches.Num(); ++b)
	{
		const FHVSceneBatch& B = Scene.Batches[b];
		if (!B.Instances.IsEmpty())
		{
			glBufferSubData(GL_ARRAY_BUFFER, GLintptr(Offsets[b]),
				GLsizeiptr(B.Instances.Num() * sizeof(FHVSceneInstance)), B.Instances.GetData());
		}
	}

	auto DrawBatch = [&](int32 b) {
		const FHVSceneBatch& B = Scene.Batches[b];
		const FImpl::FShapeMesh& M = I.Shapes[int32(B.Shape)];
		glBindVertexArray(M.VertexArray);
		glBindBuffer(GL_ARRAY_BUFFER, I.InstanceBuffer);
		SetInstanceAttributes(Offsets[b]);
		glDrawElementsInstanced(GL_TRIANGLES, M.Count, GL_UNSIGNED_INT, nullptr, GLsizei(B.Instances.Num()));
		++LastDrawCalls;
	};

	// The moon's shadow map: an orthographic view along its light over the
	// box the casters fill.
	FHVMat4 ShadowMatrix;
	const bool bShadow = Scene.bMoon && Scene.bMoonShadow;
	if (bShadow)
	{
		const FVector Centre = (Scene.CasterMin + Scene.CasterMax) * 0.5;
		const double Radius = FMath::Max(1.0, FVector::Dist(Scene.CasterMin, Scene.CasterMax) * 0.5);
		const FVector F = Scene.MoonDirection.GetSafeNormal();
		const FVector Up = FMath::Abs(F.Z) > 0.9 ? FVector(1, 0, 0) : FVector(0, 0, 1);
		const FVector R = FVector::CrossProduct(Up, F).GetSafeNormal();
		const FVector U = FVector::CrossProduct(F, R);
		const FVector Eye = Centre - F * (Radius * 2);
		FHVMat4 View;
		const FVector Rows[3] = {R, U, F * -1.0};
		for (int32 Row = 0; Row < 3; ++Row)
		{
			View.At(Row, 0) = float(Rows[Row].X);
			View.At(Row, 1) = float(Rows[Row].Y);
			View.At(Row, 2) = float(Rows[Row].Z);
			View.At(Row, 3) = float(-FVector::DotProduct(Rows[Row], Eye));
		}
		ShadowMatrix = Ortho(-Radius, Radius, -Radius, Radius, Radius * 0.5, Radius * 3.5) * View;
		glBindFramebuffer(GL_FRAMEBUFFER, I.ShadowFramebuffer);
		glViewport(0, 0, ShadowMapSize, ShadowMapSize);
		glDisable(GL_BLEND);
		glDisable(GL_CULL_FACE);
		glEnable(GL_DEPTH_TEST);
		glDepthMask(GL_TRUE);
		glDepthFunc(GL_LESS);
		glClear(GL_DEPTH_BUFFER_BIT);
		glUseProgram(I.ShadowProgram);
		glUniformMatrix4fv(I.ShadowViewProjection, 1, GL_FALSE, ShadowMatrix.M);
		for (int32 b = 0; b < Scene.Batches.Num(); ++b)
		{
			if (Scene.Batches[b].bCastShadow && !Scene.Batches[b].Instances.IsEmpty())
			{
				DrawBatch(b);
			}
		}
	}

	glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
	// GL counts rows from the bottom; the scene's rectangle from the top.
	const GLint Y = Size.Y - Scene.ViewY - Scene.ViewHeight;
	glViewport(Scene.ViewX, Y, Scene.ViewWidth, Scene.ViewHeight);
	glEnable(GL_SCISSOR_TEST);
	glScissor(Scene.ViewX, Y, Scene.ViewWidth, Scene.ViewHeight);
	const FLinearColor Sky = Scene.bFog ? Scene.FogColor : FLinearColor(0, 0, 0, 1);
	glClearColor(Sky.R, Sky.G, Sky.B, 1.0f);
	glDepthMask(GL_TRUE);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glDisable(GL_CULL_FACE);
	glDisable(GL_BLEND);

	glUseProgram(I.MainProgram);
	const FHVMat4 ViewProjection = Scene.Projection * Scene.View;
	glUniformMatrix4fv(I.ViewProjection, 1, GL_FALSE, ViewProjection.M);
	glUniform3f(I.Eye, float(Scene.ViewLocation.X), float(Scene.ViewLocation.Y), float(Scene.ViewLocation.Z));
	const int32 NumLights = FMath::Min(Scene.Lights.Num(), MaxLights);
	float Positions[MaxLights * 4], Colors[MaxLights * 4], Directions[MaxLights * 4];
	for (int32 l = 0; l < NumLights; ++l)
	{
		const FHVSceneLight& L = Scene.Lights[l];
		const FVector D = L.Direction.GetSafeNormal();
		const float Put[3][4] = {{float(L.Position.X), float(L.Position.Y), float(L.Position.Z), L.Radius},
			{L.Color.R, L.Color.G, L.Color.B, L.bSpot ? L.CosInner : -2.0f},
			{float(D.X), float(D.Y), float(D.Z), L.CosOuter}};
		for (int32 k = 0; k < 4; ++k)
		{
			Positions[l * 4 + k] = Put[0][k];
			Colors[l * 4 + k] = Put[1][k];
			Directions[l * 4 + k] = Put[2][k];
		}
	}
	glUniform1i(I.LightCount, NumLights);
	if (NumLights > 0)
	{
		glUniform4fv(I.LightPosition, NumLights, Positions);
		glUniform4fv(I.LightColor, NumLights, Colors);
		glUniform4fv(I.LightDirection, NumLights, Directions);
	}
	const FVector MoonD = Scene.MoonDirection.GetSafeNormal();
	glUniform3f(I.MoonDirection, float(MoonD.X), float(MoonD.Y), float(MoonD.Z));
	const FLinearColor Moon = Scene.bMoon ? Scene.MoonColor : FLinearColor(0, 0, 0, 1);
	glUniform3f(I.MoonColor, Moon.R, Moon.G, Moon.B);
	glUniform1i(I.ShadowOn, bShadow ? 1 : 0);
	glUniformMatrix4fv(I.ShadowMatrix, 1, GL_FALSE, ShadowMatrix.M);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, I.ShadowTexture);
	glUniform1i(I.ShadowMap, 0);
	glActiveTexture(GL_TEXTURE1);
	glBindTexture(GL_TEXTURE_2D, I.WhiteTexture);
	glUniform1i(I.Text, 1);
	glUniform4f(I.Fog, Scene.FogDensity, Scene.FogHeightFalloff, Scene.FogHeight, Scene.bFog ? 1.0f : 0.0f);
	glUniform3f(I.FogColor, Scene.FogColor.R, Scene.FogColor.G, Scene.FogColor.B);
	glUniform1i(I.TextOn, 0);

	auto SetLook = [&](bool bTranslucent, const UTexture2D* Text, const FVector2D& Origin, const FVector2D& Extent) {
		glUniform1i(I.Translucent, bTranslucent ? 1 : 0);
		if (bTranslucent)
		{
			glEnable(GL_BLEND);
			// Premultiplied: the piece's light is added, its alpha dims what is behind.
			glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
			glDepthMask(GL_FALSE);
		}
		else
		{
			glDisable(GL_BLEND);
			glDepthMask(GL_TRUE);
		}
		glUniform1i(I.TextOn, Text ? 1 : 0);
		if (Text)
		{
			glActiveTexture(GL_TEXTURE1);
			glBindTexture(GL_TEXTURE_2D, I.TextureFor(Text));
			glUniform4f(I.TextRect, float(Origin.X), float(Origin.Y), float(Extent.X), float(Extent.Y));
		}
	};

	auto DrawSection = [&](const FHVSceneSection& S) {
		const FProcMeshSection& Data = *S.Section;
		const int32 N = Data.Vertices.Num();
		I.SectionScratch.SetNum(N * 6);
		const bool bNormals = Data.Normals.Num() == N;
		for (int32 v = 0; v < N; ++v)
		{
			const FVector& P = Data.Vertices[v];
			const FVector Nrm = bNormals ? Data.Normals[v] : FVector(0, 0, 1);
			float* Out = &I.SectionScratch[v * 6];
			Out[0] = float(P.X);
			Out[1] = float(P.Y);
			Out[2] = float(P.Z);
			Out[3] = float(Nrm.X);
			Out[4] = float(Nrm.Y);
			Out[5] = float(Nrm.Z);
		}
		glBindVertexArray(I.SectionArray);
		glBindBuffer(GL_ARRAY_BUFFER, I.SectionVertices);
		glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(I.SectionScratch.Num() * sizeof(float)), I.SectionScratch.GetData(),
			GL_STREAM_DRAW);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(Data.Triangles.Num() * sizeof(int32)),
			Data.Triangles.GetData(), GL_STREAM_DRAW);
		// The section's placement and look as constant instance attributes.
		for (GLuint k = 0; k < 4; ++k)
		{
			glDisableVertexAttribArray(2 + k);
			glVertexAttrib4fv(2 + k, &S.Transform.M[k * 4]);
		}
		glDisableVertexAttribArray(6);
		glVertexAttrib4f(6, S.Look.Color.R, S.Look.Color.G, S.Look.Color.B, S.Look.Color.A);
		glDisableVertexAttribArray(7);
		glVertexAttrib4f(7, S.Look.Glow, S.Look.Roughness, S.Look.Metallic, 0.0f);
		glDrawElements(GL_TRIANGLES, GLsizei(Data.Triangles.Num()), GL_UNSIGNED_INT, nullptr);
		++LastDrawCalls;
	};

	// Opaque first: batches, then opaque sections; then everything
	// see-through in priority order (sections after batches of the same priority).
	for (int32 b = 0; b < Scene.Batches.Num(); ++b)
	{
		const FHVSceneBatch& B = Scene.Batches[b];
		if (!B.bTranslucent && !B.Instances.IsEmpty())
		{
			SetLook(false, nullptr, FVector2D(), FVector2D(1, 1));
			DrawBatch(b);
		}
	}
	for (const FHVSceneSection& S : Scene.Sections)
	{
		if (!S.Look.bTranslucent)
		{
			SetLook(false, nullptr, FVector2D(), FVector2D(1, 1));
			DrawSection(S);
		}
	}
	TArray<int32> SectionOrder;
	for (int32 s = 0; s < Scene.Sections.Num(); ++s)
	{
		if (Scene.Sections[s].Look.bTranslucent)
		{
			SectionOrder.Add(s);
		}
	}
	std::stable_sort(SectionOrder.begin(), SectionOrder.end(),
		[&](int32 A, int32 B) { return Scene.Sections[A].SortPriority < Scene.Sections[B].SortPriority; });
	int32 NextSection = 0;
	auto DrawSectionsBelow = [&](int32 Priority) {
		while (NextSection < SectionOrder.Num())
		{
			const FHVSceneSection& S = Scene.Sections[SectionOrder[NextSection]];
			if (S.SortPriority >= Priority)
			{
				break;
			}
			SetLook(true, S.Look.Text, S.Look.TextOrigin, S.Look.TextSize);
			DrawSection(S);
			++NextSection;
		}
	};
	for (int32 b = 0; b < Scene.Batches.Num(); ++b)
	{
		const FHVSceneBatch& B = Scene.Batches[b];
		if (!B.bTranslucent || B.Instances.IsEmpty())
		{
			continue;
		}
		DrawSectionsBelow(B.SortPriority);
		SetLook(true, B.Text, B.TextOrigin, B.TextSize);
		DrawBatch(b);
	}
	while (NextSection < SectionOrder.Num())
	{
		const FHVSceneSection& S = Scene.Sections[SectionOrder[NextSection++]];
		SetLook(true, S.Look.Text, S.Look.TextOrigin, S.Look.TextSize);
		DrawSection(S);
	}

	glBindVertexArray(0);
	glUseProgram(0);
	glDepthMask(GL_TRUE);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	glActiveTexture(GL_TEXTURE0);
}
