#include "Platform/RenderGL/WorldRenderer.h"

#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLShaders.h"

#include <algorithm>
#include <cstring>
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
layout(location = 8) in vec4 aLights;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uEye;
// density, height falloff, height, on.
uniform vec4 uFog;
out vec3 vWorld;
out vec3 vNormal;
// Per instance, the same over every triangle.
flat out vec4 vColor;
flat out vec4 vParams;
flat out ivec4 vLights;
// The moon's shadow map coordinates (its view is orthographic, so they
// interpolate exactly) and how much fog lies between the eye and here.
out vec3 vShadow;
out float vFog;
void main()
{
	mat4 Model = mat4(aColumn0, aColumn1, aColumn2, aColumn3);
	vec4 World = Model * vec4(aPosition, 1.0);
	vWorld = World.xyz;
	// Rotated and scaled shapes: dividing by the squared scale of each axis
	// turns the normal as the inverse transpose would.
	vec3 Scale2 = vec3(dot(aColumn0.xyz, aColumn0.xyz), dot(aColumn1.xyz, aColumn1.xyz), dot(aColumn2.xyz, aColumn2.xyz));
	vNormal = mat3(Model) * (aNormal / max(Scale2, vec3(1e-12)));
	vColor = aColor;
	vParams = aParams;
	vLights = ivec4(aLights);
	vShadow = (uShadowMatrix * World).xyz * 0.5 + 0.5;
	vFog = 0.0;
	if (uFog.w > 0.0)
	{
		// Height fog: thicker low down, thinning above its height.
		float Height = max((World.z + uEye.z) * 0.5 - uFog.z, 0.0);
		vFog = clamp(1.0 - exp(-uFog.x * length(uEye - World.xyz) / 1000.0 * exp(-uFog.y * Height / 1000.0)), 0.0, 1.0);
	}
	gl_Position = uViewProjection * World;
}
)";

const char* MainFragmentShader = R"(#version 330 core
#define MAX_LIGHTS 64
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vParams;
flat in ivec4 vLights;
in vec3 vShadow;
in float vFog;
uniform vec3 uEye;
// xyz position, w one over the radius squared.
uniform vec4 uLightPosition[MAX_LIGHTS];
// rgb colour times intensity (and the lights' share), w the cone's scale.
uniform vec4 uLightColor[MAX_LIGHTS];
// xyz direction, w the cone's offset: from the cosine c of the angle off the
// light's direction, c * scale + offset runs from 0 at the outer cone to 1 at
// the inner one (a point light: scale 0, offset 1).
uniform vec4 uLightDirection[MAX_LIGHTS];
uniform vec3 uMoonDirection;
uniform vec3 uMoonColor;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
out vec4 oColor;

float MoonShadow(float Slope)
{
	if (uShadowOn == 0)
	{
		return 1.0;
	}
	vec3 UV = vShadow;
	if (UV.x <= 0.0 || UV.x >= 1.0 || UV.y <= 0.0 || UV.y >= 1.0 || UV.z >= 1.0)
	{
		return 1.0;
	}
	UV.z -= 0.0015 + 0.003 * Slope;
	// One lookup: the depth comparison's linear filter blends the four
	// nearest texels already.
	return texture(uShadowMap, UV);
}

void main()
{
	vec3 Base = vColor.rgb;
	float Glow = vParams.x;
	vec3 V = normalize(uEye - vWorld);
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
		float Shadow = MoonShadow(1.0 - MoonN);
		vec3 Moonlit = Diffuse * MoonN;
		// Highlights only on shiny surfaces, faded out on rough ones (the
		// software renderer runs both sides of a branch, so none is taken).
		vec3 H = normalize(-uMoonDirection + V);
		// Schlick's stand-in for pow(x, n): one division instead of a
		// logarithm and an exponential.
		float X = max(dot(N, H), 0.0);
		Moonlit += Specular * (1.0 - vParams.y) * (X / (Shininess - Shininess * X + X));
		Light += uMoonColor * 0.05 * Shadow * Moonlit;
	}
	// Diffuse only, without branches but for the end of the list (the
	// same for the whole triangle): the cheapest that still pools.
	vec3 Local = vec3(0.0);
	for (int k = 0; k < 4; ++k)
	{
		int i = vLights[k];
		if (i < 0)
		{
			break;
		}
		vec4 Where = uLightPosition[i];
		vec4 Tint = uLightColor[i];
		vec4 Aim = uLightDirection[i];
		vec3 ToLight = Where.xyz - vWorld;
		float Distance2 = dot(ToLight, ToLight);
		float Inverse = inversesqrt(Distance2 + 1e-6);
		float NL = max(dot(N, ToLight) * Inverse, 0.0);
		float Ratio2 = Distance2 * Where.w;
		float Window = clamp(1.0 - Ratio2 * Ratio2, 0.0, 1.0);
		float Cone = clamp(-dot(ToLight, Aim.xyz) * Inverse * Tint.w + Aim.w, 0.0, 1.0);
		// The inverse square in metres, windowed to nothing at the radius,
		// eased across the cone's edge.
		Local += Tint.rgb * (Window * Window * NL * Cone * Cone * (3.0 - 2.0 * Cone) / (Distance2 * 1e-4 + 1.0));
	}
	Light += Local * Diffuse;
	vec3 Colour = mix(Light + Base * Glow * 0.35, uFogColor, vFog);
	// Too bright a colour is scaled down whole, keeping its hue.
	float Peak = max(Colour.r, max(Colour.g, Colour.b));
	if (Peak > 1.0)
	{
		Colour /= Peak;
	}
	oColor = vec4(Colour, 1.0);
}
)";

// See-through pieces light themselves (their colour raised by their glow),
// optionally printed with a picture over a floor rectangle, fogged like the
// rest, and added premultiplied over what is behind.
const char* GlassFragmentShader = R"(#version 330 core
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vParams;
in float vFog;
uniform vec3 uFogColor;
uniform int uTextOn;
uniform sampler2D uText;
// origin xy, size zw.
uniform vec4 uTextRect;
out vec4 oColor;
void main()
{
	vec3 Colour = vColor.rgb * (0.35 + vParams.x);
	float Alpha = clamp(vColor.a, 0.0, 1.0);
	if (uTextOn != 0)
	{
		vec4 T = texture(uText, (vWorld.xy - uTextRect.xy) / uTextRect.zw);
		Colour *= T.rgb * 0.4;
		Alpha *= T.a;
	}
	Colour = mix(Colour, uFogColor, vFog);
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

// Copies a depth texture into the bound depth target, texel for texel: drawn,
// so the software renderer's threads share the copy.
const char* CopyDepthFragmentShader = R"(#version 330 core
uniform sampler2D uDepth;
void main()
{
	gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r;
}
)";

constexpr int32 NumShapes = 5;
// The opaque pieces are handed to GL in parts of about this many instances: a
// renderer drawing on other threads (the software one) starts on each part
// while the next, the see-through pieces and the HUD are still being sent.
constexpr int32 FlushEveryInstances = 500;
// Round pieces whose round section is narrower than this radius on screen
// (in pixels) are drawn with the coarse shape.
constexpr float CoarseBelowPixels = 5.0f;
constexpr GLsizei InstanceStride = sizeof(FHVSceneInstance);
static_assert(sizeof(FHVSceneInstance) == 28 * sizeof(float));

// Points the per-instance attributes at Offset bytes into the bound buffer.
void SetInstanceAttributes(size_t Offset)
{
	for (GLuint i = 0; i < 7; ++i)
	{
		glEnableVertexAttribArray(2 + i);
		glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, InstanceStride,
			reinterpret_cast<const void*>(Offset + i * 4 * sizeof(float)));
		glVertexAttribDivisor(2 + i, 1);
	}
}

// The same for a buffer of bare transforms (the shadow casters'), which is all
// the depth-only program reads.
void SetTransformAttributes(size_t Offset)
{
	for (GLuint i = 0; i < 4; ++i)
	{
		glEnableVertexAttribArray(2 + i);
		glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(FHVMat4),
			reinterpret_cast<const void*>(Offset + i * 4 * sizeof(float)));
		glVertexAttribDivisor(2 + i, 1);
	}
	for (GLuint i = 6; i < 9; ++i)
	{
		glDisableVertexAttribArray(i);
	}
}

// A buffer refilled every frame. Its storage is kept and grows as needed:
// reallocating it each frame would have the driver allocate (and the system
// map in) fresh memory every time.
struct FStreamBuffer
{
	GLuint Name = 0;
	size_t Capacity = 0;

	// Binds the buffer to Target and puts Bytes of Data at its start.
	void Upload(GLenum Target, const void* Data, size_t Bytes)
	{
		glBindBuffer(Target, Name);
		if (Bytes > Capacity)
		{
			Capacity = FMath::Max(Bytes + Bytes / 2, size_t(4096));
			glBufferData(Target, GLsizeiptr(Capacity), nullptr, GL_DYNAMIC_DRAW);
		}
		if (Bytes > 0)
		{
			glBufferSubData(Target, 0, GLsizeiptr(Bytes), Data);
		}
	}
};

bool SameMatrix(const FHVMat4& A, const FHVMat4& B)
{
	return std::memcmp(A.M, B.M, sizeof(A.M)) == 0;
}

// How far a placed piece's centre lies from Eye, squared.
float DistanceSquared(const FHVMat4& Transform, const FVector& Eye)
{
	const double X = Transform.At(0, 3) - Eye.X;
	const double Y = Transform.At(1, 3) - Eye.Y;
	const double Z = Transform.At(2, 3) - Eye.Z;
	return float(X * X + Y * Y + Z * Z);
}

// How long a placed piece's shape axis (0, 1, 2: X, Y, Z) is.
float AxisLength(const FHVMat4& T, int32 Axis)
{
	return std::sqrt(T.At(0, Axis) * T.At(0, Axis) + T.At(1, Axis) * T.At(1, Axis) + T.At(2, Axis) * T.At(2, Axis));
}

// The axis (0, 1, 2) along which a placed box is seen thinner than a pixel
// and its two faces across that axis show far more than its other four, so
// that the plane through its middle looks the same; -1 for any other box.
int32 FlatAxis(const FHVMat4& T, const FVector& Eye, float PixelsPerUnit)
{
	const float L[3] = {AxisLength(T, 0), AxisLength(T, 1), AxisLength(T, 2)};
	const int32 Thin = L[0] <= L[1] && L[0] <= L[2] ? 0 : (L[1] <= L[2] ? 1 : 2);
	const FVector Centre(T.At(0, 3), T.At(1, 3), T.At(2, 3));
	const FVector View = Centre - Eye;
	const double Distance = FMath::Max(View.Size(), 1.0);
	if (L[Thin] * PixelsPerUnit >= Distance)
	{
		return -1;
	}
	// Each face pair's area as seen: its size times how squarely it faces the eye.
	double Seen[3];
	for (int32 A = 0; A < 3; ++A)
	{
		const FVector Axis(T.At(0, A), T.At(1, A), T.At(2, A));
		const double Facing = L[A] > 0 ? std::fabs(FVector::DotProduct(Axis, View)) / (L[A] * Distance) : 0.0;
		Seen[A] = double(L[(A + 1) % 3]) * L[(A + 2) % 3] * Facing;
	}
	return Seen[Thin] >= 4.0 * (Seen[(Thin + 1) % 3] + Seen[(Thin + 2) % 3]) ? Thin : -1;
}

// The area a placed piece covers seen from above (its shape's X and Y axes).
float Footprint(const FHVMat4& T)
{
	return AxisLength(T, 0) * AxisLength(T, 1);
}

// A closed shape's far side is hidden behind its near one, so it is culled;
// a plane is seen from either side.
void CullFarFaces(HVWorldMeshes::EShape Shape)
{
	if (HVWorldMeshes::IsClosedShape(Shape))
	{
		glEnable(GL_CULL_FACE);
	}
	else
	{
		glDisable(GL_CULL_FACE);
	}
}

// The winding a shape's outside shows in window space through ViewProjection:
// the unit shapes wind counter-clockwise seen from outside, which a
// projection of the usual handedness keeps and a mirroring one turns.
GLenum FrontFaceFor(const FHVMat4& ViewProjection)
{
	return ViewProjection.Determinant() < 0 ? GL_CCW : GL_CW;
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
	GLuint GlassProgram = 0;
	GLuint ShadowProgram = 0;
	GLuint CopyDepthProgram = 0;
	// Reads depth textures as values (the shadow maps compare when sampled).
	GLuint DepthValueSampler = 0;
	GLuint EmptyVertexArray = 0;
	struct FShapeMesh
	{
		GLuint VertexArray = 0;
		GLuint Vertices = 0;
		GLuint Indices = 0;
		GLsizei Count = 0;
	};
	// Each unit shape in full and coarse (the same for flat-sided shapes).
	FShapeMesh Shapes[NumShapes][2];
	FStreamBuffer InstanceBuffer;
	// A vertex array for procedural sections, re-pointed per section.
	GLuint SectionArray = 0;
	FStreamBuffer SectionVertices;
	FStreamBuffer SectionIndices;
	// The moon's shadow map as drawn this frame, and the still casters' part of
	// it, kept from frame to frame and redrawn only when that part changes.
	GLuint ShadowFramebuffer = 0;
	GLuint ShadowTexture = 0;
	GLuint StillShadowFramebuffer = 0;
	GLuint StillShadowTexture = 0;
	FStreamBuffer StillCasterBuffer;
	FStreamBuffer MovingCasterBuffer;
	bool bStillShadowValid = false;
	FHVMat4 StillShadowMatrix;
	// Each casting batch's transforms as last drawn and for how many frames
	// in a row each has stayed the same.
	struct FCasterHistory
	{
		const UStaticMesh* Mesh = nullptr;
		HVWorldMeshes::EShape Shape = HVWorldMeshes::EShape::Box;
		TArray<FHVMat4> Transforms;
		TArray<uint8> StillFrames;
	};
	TArray<FCasterHistory> Casters;
	TArray<FHVMat4> CasterScratch[NumShapes];
	TArray<FHVMat4> CasterUpload;
	GLuint WhiteTexture = 0;
	// This frame's instances as uploaded, batch after batch, and where each batch starts.
	TArray<FHVSceneInstance> Staging;
	TArray<size_t> Offsets;
	// Per batch, how many of its instances are drawn with the full shape.
	TArray<int32> FineCounts;
	struct FSortKey
	{
		bool bCoarse;
		// The axis a box drawn as a plane is flat along.
		int8 Flat;
		float Order;
		int32 Index;
	};
	TArray<FSortKey> SortScratch;
	struct FTexture
	{
		TWeakObjectPtr<UTexture2D> Asset;
		GLuint Name = 0;
	};
	std::unordered_map<const UTexture2D*, FTexture> Textures;
	// Uniform locations of the main program.
	GLint ViewProjection = -1, Eye = -1, LightPosition = -1, LightColor = -1, LightDirection = -1,
		  MoonDirection = -1, MoonColor = -1, ShadowOn = -1, ShadowMatrix = -1, ShadowMap = -1, Fog = -1,
		  FogColor = -1;
	// The glass program's.
	GLint GlassViewProjection = -1, GlassEye = -1, GlassFog = -1, GlassFogColor = -1, TextOn = -1, Text = -1,
		  TextRect = -1;
	GLint ShadowViewProjection = -1;
	TArray<float> SectionScratch;
	TArray<uint32> SectionIndexScratch;

	// A square depth texture compared as it is sampled (the moon's shadow
	// map), and a framebuffer drawing into it; false when GL cannot draw there.
	static bool MakeShadowMap(GLuint& Texture, GLuint& Framebuffer)
	{
		glGenTextures(1, &Texture);
		glBindTexture(GL_TEXTURE_2D, Texture);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
			GL_UNSIGNED_INT, nullptr);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
		glBindTexture(GL_TEXTURE_2D, 0);
		glGenFramebuffers(1, &Framebuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Texture, 0);
		glDrawBuffer(GL_NONE);
		glReadBuffer(GL_NONE);
		const bool bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		return bComplete;
	}

	// Draws each shape's transforms from Buffer (uploaded from Lists) with
	// the depth-only program, which is in use.
	int32 DrawCasters(const FStreamBuffer& Buffer, const TArray<FHVMat4> (&Lists)[NumShapes])
	{
		int32 Draws = 0;
		size_t Offset = 0;
		for (int32 S = 0; S < NumShapes; ++S)
		{
			if (Lists[S].IsEmpty())
			{
				continue;
			}
			// The shadow map's texels are coarser than the faces of round shapes.
			const FShapeMesh& M = Shapes[S][1];
			CullFarFaces(static_cast<HVWorldMeshes::EShape>(S));
			glBindVertexArray(M.VertexArray);
			glBindBuffer(GL_ARRAY_BUFFER, Buffer.Name);
			SetTransformAttributes(Offset);
			glDrawElementsInstanced(GL_TRIANGLES, M.Count, GL_UNSIGNED_INT, nullptr, GLsizei(Lists[S].Num()));
			Offset += size_t(Lists[S].Num()) * sizeof(FHVMat4);
			++Draws;
		}
		return Draws;
	}

	// Uploads each shape's transforms one after another into Buffer.
	void UploadCasters(FStreamBuffer& Buffer, const TArray<FHVMat4> (&Lists)[NumShapes])
	{
		CasterUpload.Reset();
		for (const TArray<FHVMat4>& L : Lists)
		{
			CasterUpload.Append(L);
		}
		Buffer.Upload(GL_ARRAY_BUFFER, CasterUpload.GetData(), size_t(CasterUpload.Num()) * sizeof(FHVMat4));
	}

	// Uploads every batch's instances into InstanceBuffer, batch after batch
	// (Offsets, FineCounts): the opaque ones nearest the eye first, so a pixel
	// usually gets its nearest surface first and the depth test turns the
	// others away before they are shaded; the see-through ones farthest
	// first, so each blends over what is behind it. Round pieces seen small
	// are drawn with the coarse shape, and boxes seen thinner than a pixel as
	// the plane through their middle, after the batch's others.
	void StageInstances(const FHVWorldScene& Scene);

	// Draws the moon's shadow map for this frame's casters through Matrix
	// and gives the texture that holds it. The casters that have stayed put
	// for a while are kept in a map of their own, redrawn only when that set
	// or the matrix changes; the others are drawn over a copy of it.
	GLuint DrawShadowMap(const FHVWorldScene& Scene, const FHVMat4& Matrix, int32& Draws);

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
	I.GlassProgram = HVGL::BuildProgram(MainVertexShader, GlassFragmentShader, Error);
	if (!I.GlassProgram)
	{
		return;
	}
	I.CopyDepthProgram = HVGL::BuildProgram(HVGL::FullScreenVertexShader, CopyDepthFragmentShader, Error);
	if (!I.CopyDepthProgram)
	{
		return;
	}
	glUseProgram(I.CopyDepthProgram);
	glUniform1i(glGetUniformLocation(I.CopyDepthProgram, "uDepth"), 0);
	glUseProgram(0);
	glGenSamplers(1, &I.DepthValueSampler);
	glSamplerParameteri(I.DepthValueSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
	glSamplerParameteri(I.DepthValueSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glSamplerParameteri(I.DepthValueSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glGenVertexArrays(1, &I.EmptyVertexArray);
	const GLuint G = I.GlassProgram;
	I.GlassViewProjection = glGetUniformLocation(G, "uViewProjection");
	I.GlassEye = glGetUniformLocation(G, "uEye");
	I.GlassFog = glGetUniformLocation(G, "uFog");
	I.GlassFogColor = glGetUniformLocation(G, "uFogColor");
	I.TextOn = glGetUniformLocation(G, "uTextOn");
	I.Text = glGetUniformLocation(G, "uText");
	I.TextRect = glGetUniformLocation(G, "uTextRect");
	const GLuint P = I.MainProgram;
	I.ViewProjection = glGetUniformLocation(P, "uViewProjection");
	I.Eye = glGetUniformLocation(P, "uEye");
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
	I.ShadowViewProjection = glGetUniformLocation(I.ShadowProgram, "uViewProjection");

	for (int32 Detail = 0; Detail < 2; ++Detail)
	{
		for (int32 S = 0; S < NumShapes; ++S)
		{
			const FHVMeshData Data = HVWorldMeshes::MakeUnitShape(static_cast<HVWorldMeshes::EShape>(S), Detail == 1);
			FImpl::FShapeMesh& M = I.Shapes[S][Detail];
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
	}
	for (FStreamBuffer* B : {&I.InstanceBuffer, &I.SectionVertices, &I.SectionIndices, &I.StillCasterBuffer,
			 &I.MovingCasterBuffer})
	{
		glGenBuffers(1, &B->Name);
	}
	glGenVertexArrays(1, &I.SectionArray);
	glBindVertexArray(I.SectionArray);
	glBindBuffer(GL_ARRAY_BUFFER, I.SectionVertices.Name);
	glEnableVertexAttribArray(0);
	glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
	glEnableVertexAttribArray(1);
	glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.SectionIndices.Name);
	glBindVertexArray(0);

	if (!I.MakeShadowMap(I.ShadowTexture, I.ShadowFramebuffer) ||
		!I.MakeShadowMap(I.StillShadowTexture, I.StillShadowFramebuffer))
	{
		Error = TEXT("The shadow map cannot be drawn to");
	}

	const uint8 White[4] = {255, 255, 255, 255};
	glGenTextures(1, &I.WhiteTexture);
	glBindTexture(GL_TEXTURE_2D, I.WhiteTexture);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, White);
	glBindTexture(GL_TEXTURE_2D, 0);
}

FHVWorldRenderer::~FHVWorldRenderer()
{
	FImpl& I = *Impl;
	for (auto& Details : I.Shapes)
	{
		for (FImpl::FShapeMesh& M : Details)
		{
			glDeleteVertexArrays(1, &M.VertexArray);
			glDeleteBuffers(1, &M.Vertices);
			glDeleteBuffers(1, &M.Indices);
		}
	}
	for (auto& [Key, T] : I.Textures)
	{
		glDeleteTextures(1, &T.Name);
	}
	glDeleteVertexArrays(1, &I.SectionArray);
	for (FStreamBuffer* B : {&I.InstanceBuffer, &I.SectionVertices, &I.SectionIndices, &I.StillCasterBuffer,
			 &I.MovingCasterBuffer})
	{
		glDeleteBuffers(1, &B->Name);
	}
	glDeleteFramebuffers(1, &I.ShadowFramebuffer);
	glDeleteTextures(1, &I.ShadowTexture);
	glDeleteFramebuffers(1, &I.StillShadowFramebuffer);
	glDeleteTextures(1, &I.StillShadowTexture);
	glDeleteTextures(1, &I.WhiteTexture);
	glDeleteProgram(I.MainProgram);
	glDeleteProgram(I.GlassProgram);
	glDeleteProgram(I.ShadowProgram);
	glDeleteProgram(I.CopyDepthProgram);
	glDeleteSamplers(1, &I.DepthValueSampler);
	glDeleteVertexArrays(1, &I.EmptyVertexArray);
}

GLuint FHVWorldRenderer::FImpl::DrawShadowMap(const FHVWorldScene& Scene, const FHVMat4& Matrix, int32& Draws)
{
	// Frames a caster must keep its place before it joins the still map: a
	// figure pausing for a moment does not redraw it.
	constexpr uint8 StillAfter = 30;
	bool bStillChanged = !bStillShadowValid || !SameMatrix(Matrix, StillShadowMatrix);
	for (TArray<FHVMat4>& L : CasterScratch)
	{
		L.Reset();
	}
	int32 Next = 0;
	for (const FHVSceneBatch& B : Scene.Batches)
	{
		if (!B.bCastShadow || B.bTranslucent || B.Instances.IsEmpty())
		{
			continue;
		}
		if (Next == Casters.Num())
		{
			Casters.AddDefaulted();
		}
		FCasterHistory& H = Casters[Next++];
		TArray<FHVMat4>& Moving = CasterScratch[int32(B.Shape)];
		const int32 N = B.Instances.Num();
		if (H.Mesh != B.Mesh || H.Shape != B.Shape || H.Transforms.Num() != N)
		{
			// Another batch than last frame's: everything in it starts over.
			for (uint8 F : H.StillFrames)
			{
				bStillChanged |= F >= StillAfter;
			}
			H.Mesh = B.Mesh;
			H.Shape = B.Shape;
			H.Transforms.SetNum(N);
			H.StillFrames.SetNum(N);
			for (int32 i = 0; i < N; ++i)
			{
				H.Transforms[i] = B.Instances[i].Transform;
				H.StillFrames[i] = 0;
				Moving.Add(B.Instances[i].Transform);
			}
			continue;
		}
		for (int32 i = 0; i < N; ++i)
		{
			const FHVMat4& T = B.Instances[i].Transform;
			uint8& Still = H.StillFrames[i];
			if (!SameMatrix(T, H.Transforms[i]))
			{
				bStillChanged |= Still >= StillAfter;
				Still = 0;
				H.Transforms[i] = T;
			}
			else if (Still < StillAfter && ++Still == StillAfter)
			{
				bStillChanged = true;
			}
			if (Still < StillAfter)
			{
				Moving.Add(T);
			}
		}
	}
	for (int32 k = Next; k < Casters.Num(); ++k)
	{
		for (uint8 F : Casters[k].StillFrames)
		{
			bStillChanged |= F >= StillAfter;
		}
	}
	Casters.SetNum(Next);

	glViewport(0, 0, ShadowMapSize, ShadowMapSize);
	glDisable(GL_BLEND);
	glCullFace(GL_BACK);
	glFrontFace(FrontFaceFor(Matrix));
	glEnable(GL_DEPTH_TEST);
	glDepthMask(GL_TRUE);
	glDepthFunc(GL_LESS);
	glUseProgram(ShadowProgram);
	glUniformMatrix4fv(ShadowViewProjection, 1, GL_FALSE, Matrix.M);
	if (bStillChanged)
	{
		TArray<FHVMat4> Still[NumShapes];
		for (const FCasterHistory& H : Casters)
		{
			for (int32 i = 0; i < H.Transforms.Num(); ++i)
			{
				if (H.StillFrames[i] >= StillAfter)
				{
					Still[int32(H.Shape)].Add(H.Transforms[i]);
				}
			}
		}
		UploadCasters(StillCasterBuffer, Still);
		glBindFramebuffer(GL_FRAMEBUFFER, StillShadowFramebuffer);
		glClear(GL_DEPTH_BUFFER_BIT);
		Draws += DrawCasters(StillCasterBuffer, Still);
		StillShadowMatrix = Matrix;
		bStillShadowValid = true;
	}
	bool bAnyMoving = false;
	for (const TArray<FHVMat4>& L : CasterScratch)
	{
		bAnyMoving |= !L.IsEmpty();
	}
	if (!bAnyMoving)
	{
		return StillShadowTexture;
	}
	glBindFramebuffer(GL_FRAMEBUFFER, ShadowFramebuffer);
	glDisable(GL_CULL_FACE);
	glDepthFunc(GL_ALWAYS);
	glUseProgram(CopyDepthProgram);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, StillShadowTexture);
	glBindSampler(0, DepthValueSampler);
	glBindVertexArray(EmptyVertexArray);
	glDrawArrays(GL_TRIANGLES, 0, 3);
	glBindSampler(0, 0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glDepthFunc(GL_LESS);
	glUseProgram(ShadowProgram);
	UploadCasters(MovingCasterBuffer, CasterScratch);
	Draws += DrawCasters(MovingCasterBuffer, CasterScratch);
	return ShadowTexture;
}

void FHVWorldRenderer::FImpl::StageInstances(const FHVWorldScene& Scene)
{
	const float PixelsPerUnit = Scene.Projection.At(1, 1) * float(Scene.ViewHeight) * 0.5f;
	Staging.Reset();
	Offsets.Reset();
	FineCounts.Reset();
	for (const FHVSceneBatch& B : Scene.Batches)
	{
		Offsets.Add(size_t(Staging.Num()) * sizeof(FHVSceneInstance));
		SortScratch.Reset();
		const bool bRound = HVWorldMeshes::IsRoundShape(B.Shape);
		int32 Fine = 0;
		for (int32 i = 0; i < B.Instances.Num(); ++i)
		{
			const FHVMat4& T = B.Instances[i].Transform;
			const float D = DistanceSquared(T, Scene.ViewLocation);
			// The shape's axes as long as they are placed, in pixels at its distance.
			const float Pixels = PixelsPerUnit / std::sqrt(FMath::Max(D, 1.0f));
			bool bCoarse = false;
			if (bRound)
			{
				// The radius of the round section.
				bCoarse = 0.5f * FMath::Max(AxisLength(T, 0), AxisLength(T, 1)) * Pixels < CoarseBelowPixels;
			}
			int32 Flat = -1;
			if (B.Shape == HVWorldMeshes::EShape::Box)
			{
				Flat = FlatAxis(T, Scene.ViewLocation, PixelsPerUnit);
				bCoarse = Flat >= 0;
			}
			Fine += bCoarse ? 0 : 1;
			// Coarse ones after all the fine ones, each part in drawing order.
			SortScratch.Add(FSortKey{bCoarse, int8(Flat), B.bTranslucent ? -D : D, i});
		}
		std::sort(SortScratch.begin(), SortScratch.end(), [](const FSortKey& A, const FSortKey& C) {
			return A.bCoarse != C.bCoarse ? C.bCoarse : A.Order < C.Order;
		});
		for (const FSortKey& E : SortScratch)
		{
			FHVSceneInstance& Out = Staging.Add_GetRef(B.Instances[E.Index]);
			if (Out.Transform.Determinant() < 0)
			{
				// Mirrored (a negative scale), the shape's outside would wind the
				// other way and be culled; every unit shape is the same mirrored
				// across X.
				for (int32 Row = 0; Row < 3; ++Row)
				{
					Out.Transform.At(Row, 0) = -Out.Transform.At(Row, 0);
				}
			}
			if (E.Flat >= 0)
			{
				// The plane spans the two longer axes; its normal is the thin one.
				FHVMat4& T = Out.Transform;
				const int32 Thin = E.Flat;
				const FHVMat4 Box = T;
				for (int32 Column = 0; Column < 3; ++Column)
				{
					// Turned so the plane's Z lands on the thin axis (the same handedness).
					const int32 From = (Thin + 1 + Column) % 3;
					for (int32 Row = 0; Row < 4; ++Row)
					{
						T.At(Row, Column) = Box.At(Row, From);
					}
				}
			}
		}
		FineCounts.Add(Fine);
	}
	InstanceBuffer.Upload(GL_ARRAY_BUFFER, Staging.GetData(), size_t(Staging.Num()) * sizeof(FHVSceneInstance));
}

void FHVWorldRenderer::Draw(const FHVWorldScene& Scene, uint32 Framebuffer, FIntPoint Size)
{
	LastDrawCalls = 0;
	if (!IsValid() || !Scene.bHasView || Size.X <= 0 || Size.Y <= 0)
	{
		return;
	}
	FImpl& I = *Impl;

	I.StageInstances(Scene);

	auto DrawBatch = [&](int32 b) {
		const FHVSceneBatch& B = Scene.Batches[b];
		CullFarFaces(B.Shape);
		const int32 Counts[2] = {I.FineCounts[b], B.Instances.Num() - I.FineCounts[b]};
		size_t Offset = I.Offsets[b];
		for (int32 Detail = 0; Detail < 2; ++Detail)
		{
			if (Counts[Detail] == 0)
			{
				continue;
			}
			const bool bFlat = Detail == 1 && B.Shape == HVWorldMeshes::EShape::Box;
			if (bFlat)
			{
				glDisable(GL_CULL_FACE);
			}
			const FImpl::FShapeMesh& M = I.Shapes[int32(bFlat ? HVWorldMeshes::EShape::Plane : B.Shape)][Detail];
			glBindVertexArray(M.VertexArray);
			glBindBuffer(GL_ARRAY_BUFFER, I.InstanceBuffer.Name);
			SetInstanceAttributes(Offset);
			glDrawElementsInstanced(GL_TRIANGLES, M.Count, GL_UNSIGNED_INT, nullptr, GLsizei(Counts[Detail]));
			Offset += size_t(Counts[Detail]) * sizeof(FHVSceneInstance);
			++LastDrawCalls;
		}
	};

	// The moon's shadow map: an orthographic view along its light over the
	// box the casters fill.
	FHVMat4 ShadowMatrix;
	GLuint ShadowMap = I.ShadowTexture;
	const bool bShadow = Scene.bMoon && Scene.bMoonShadow;
	if (bShadow)
	{
		const FVector Centre = (Scene.CasterMin + Scene.CasterMax) * 0.5;
		const double Radius = FMath::Max(1.0, FVector::Dist(Scene.CasterMin, Scene.CasterMax) * 0.5);
		const FVector F = Scene.MoonDirection.GetSafeNormal();
		const FVector Up = FMath::Abs(F.Z) > 0.9 ? FVector(1, 0, 0) : FVector(0, 0, 1);
		const FVector R = FVector::CrossProduct(Up, F).GetSafeNormal();
		const FVector U = FVector::CrossProduct(F, R);
		const FHVMat4 View = FHVMat4::View(R, U, F, Centre - F * (Radius * 2));
		ShadowMatrix = Ortho(-Radius, Radius, -Radius, Radius, Radius * 0.5, Radius * 3.5) * View;
		ShadowMap = I.DrawShadowMap(Scene, ShadowMatrix, LastDrawCalls);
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
	glDepthFunc(GL_LESS);
	glDisable(GL_BLEND);

	glUseProgram(I.MainProgram);
	const FHVMat4 ViewProjection = Scene.Projection * Scene.View;
	glCullFace(GL_BACK);
	glFrontFace(FrontFaceFor(ViewProjection));
	glUniformMatrix4fv(I.ViewProjection, 1, GL_FALSE, ViewProjection.M);
	glUniform3f(I.Eye, float(Scene.ViewLocation.X), float(Scene.ViewLocation.Y), float(Scene.ViewLocation.Z));
	const int32 NumLights = FMath::Min(Scene.Lights.Num(), MaxLights);
	float Positions[MaxLights * 4], Colors[MaxLights * 4], Directions[MaxLights * 4];
	for (int32 l = 0; l < NumLights; ++l)
	{
		const FHVSceneLight& L = Scene.Lights[l];
		const FVector D = L.Direction.GetSafeNormal();
		// The cone eases from the outer cosine to the inner one (at least a
		// little apart).
		const float Outer = L.CosOuter;
		const float Inner = FMath::Max(L.CosInner, Outer + 0.001f);
		const float ConeScale = L.bSpot ? 1.0f / (Inner - Outer) : 0.0f;
		const float ConeOffset = L.bSpot ? -Outer * ConeScale : 1.0f;
		constexpr float Share = 0.08f;
		const float Put[3][4] = {
			{float(L.Position.X), float(L.Position.Y), float(L.Position.Z), 1.0f / FMath::Max(L.Radius * L.Radius, 1e-6f)},
			{L.Color.R * Share, L.Color.G * Share, L.Color.B * Share, ConeScale},
			{float(D.X), float(D.Y), float(D.Z), ConeOffset}};
		for (int32 k = 0; k < 4; ++k)
		{
			Positions[l * 4 + k] = Put[0][k];
			Colors[l * 4 + k] = Put[1][k];
			Directions[l * 4 + k] = Put[2][k];
		}
	}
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
	glBindTexture(GL_TEXTURE_2D, ShadowMap);
	glUniform1i(I.ShadowMap, 0);
	glUniform4f(I.Fog, Scene.FogDensity, Scene.FogHeightFalloff, Scene.FogHeight, Scene.bFog ? 1.0f : 0.0f);
	glUniform3f(I.FogColor, Scene.FogColor.R, Scene.FogColor.G, Scene.FogColor.B);
	glUseProgram(I.GlassProgram);
	glUniformMatrix4fv(I.GlassViewProjection, 1, GL_FALSE, ViewProjection.M);
	glUniform3f(I.GlassEye, float(Scene.ViewLocation.X), float(Scene.ViewLocation.Y), float(Scene.ViewLocation.Z));
	glUniform4f(I.GlassFog, Scene.FogDensity, Scene.FogHeightFalloff, Scene.FogHeight, Scene.bFog ? 1.0f : 0.0f);
	glUniform3f(I.GlassFogColor, Scene.FogColor.R, Scene.FogColor.G, Scene.FogColor.B);
	glActiveTexture(GL_TEXTURE1);
	glBindTexture(GL_TEXTURE_2D, I.WhiteTexture);
	glUniform1i(I.Text, 1);
	glUniform1i(I.TextOn, 0);
	glUseProgram(I.MainProgram);

	auto SetLook = [&](bool bTranslucent, const UTexture2D* Text, const FVector2D& Origin, const FVector2D& Extent) {
		glUseProgram(bTranslucent ? I.GlassProgram : I.MainProgram);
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
			return;
		}
		glUniform1i(I.TextOn, Text ? 1 : 0);
		if (Text)
		{
			glActiveTexture(GL_TEXTURE1);
			glBindTexture(GL_TEXTURE_2D, I.TextureFor(Text));
			glUniform4f(I.TextRect, float(Origin.X), float(Origin.Y), float(Extent.X), float(Extent.Y));
		}
	};

	// Every section's vertices and triangles in one buffer pair, uploaded
	// once a frame.
	TArray<TPair<size_t, int32>> SectionRanges;
	{
		int32 Vertices = 0, Indices = 0;
		for (const FHVSceneSection& S : Scene.Sections)
		{
			Vertices += S.Section->Vertices.Num();
			Indices += S.Section->Triangles.Num();
		}
		I.SectionScratch.SetNum(Vertices * 6);
		I.SectionIndexScratch.Reset(Indices);
		int32 V = 0;
		for (const FHVSceneSection& S : Scene.Sections)
		{
			const FProcMeshSection& Data = *S.Section;
			const int32 N = Data.Vertices.Num();
			const bool bNormals = Data.Normals.Num() == N;
			for (int32 v = 0; v < N; ++v)
			{
				const FVector& P = Data.Vertices[v];
				const FVector Nrm = bNormals ? Data.Normals[v] : FVector(0, 0, 1);
				float* Out = &I.SectionScratch[(V + v) * 6];
				Out[0] = float(P.X);
				Out[1] = float(P.Y);
				Out[2] = float(P.Z);
				Out[3] = float(Nrm.X);
				Out[4] = float(Nrm.Y);
				Out[5] = float(Nrm.Z);
			}
			const size_t First = size_t(I.SectionIndexScratch.Num()) * sizeof(uint32);
			const int32 Count = HVWorldMeshes::AppendSectionTriangles(Data, uint32(V), I.SectionIndexScratch);
			SectionRanges.Add(TPair<size_t, int32>(First, Count));
			V += N;
		}
		glBindVertexArray(I.SectionArray);
		I.SectionVertices.Upload(
			GL_ARRAY_BUFFER, I.SectionScratch.GetData(), size_t(I.SectionScratch.Num()) * sizeof(float));
		I.SectionIndices.Upload(
			GL_ELEMENT_ARRAY_BUFFER, I.SectionIndexScratch.GetData(), size_t(I.SectionIndexScratch.Num()) * sizeof(uint32));
		glBindVertexArray(0);
	}

	auto DrawSection = [&](int32 Index) {
		const FHVSceneSection& S = Scene.Sections[Index];
		// Sections are open surfaces, seen from either side.
		glDisable(GL_CULL_FACE);
		glBindVertexArray(I.SectionArray);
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
		// Sections are lit by the lights nearest the view's focus.
		glDisableVertexAttribArray(8);
		glVertexAttrib4f(8, NumLights > 0 ? 0.0f : -1.0f, NumLights > 1 ? 1.0f : -1.0f, NumLights > 2 ? 2.0f : -1.0f,
			NumLights > 3 ? 3.0f : -1.0f);
		glDrawElements(GL_TRIANGLES, GLsizei(SectionRanges[Index].Value), GL_UNSIGNED_INT,
			reinterpret_cast<const void*>(SectionRanges[Index].Key));
		++LastDrawCalls;
	};

	// Opaque batches: the standing pieces (the shadow casters) first, then the
	// flat ones from the smallest to the largest (marks on the floor before
	// the floor, the floor before the ground under it), so that what is in
	// front is mostly drawn before what it hides; then the opaque sections.
	TArray<TPair<float, int32>> Opaque;
	for (int32 b = 0; b < Scene.Batches.Num(); ++b)
	{
		const FHVSceneBatch& B = Scene.Batches[b];
		if (B.bTranslucent || B.Instances.IsEmpty())
		{
			continue;
		}
		float Largest = 0.0f;
		if (!B.bCastShadow)
		{
			for (const FHVSceneInstance& Instance : B.Instances)
			{
				Largest = FMath::Max(Largest, Footprint(Instance.Transform));
			}
		}
		Opaque.Add(TPair<float, int32>(B.bCastShadow ? -1.0f : Largest, b));
	}
	std::stable_sort(Opaque.begin(), Opaque.end(),
		[](const TPair<float, int32>& A, const TPair<float, int32>& C) { return A.Key < C.Key; });
	SetLook(false, nullptr, FVector2D(), FVector2D(1, 1));
	int32 Unflushed = 0;
	for (const TPair<float, int32>& E : Opaque)
	{
		DrawBatch(E.Value);
		Unflushed += Scene.Batches[E.Value].Instances.Num();
		if (Unflushed >= FlushEveryInstances)
		{
			glFlush();
			Unflushed = 0;
		}
	}
	for (int32 s = 0; s < Scene.Sections.Num(); ++s)
	{
		if (!Scene.Sections[s].Look.bTranslucent)
		{
			DrawSection(s);
		}
	}
	// The rest of the opaque pieces handed over too.
	glFlush();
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
			DrawSection(SectionOrder[NextSection]);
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
		const FHVSceneSection& S = Scene.Sections[SectionOrder[NextSection]];
		SetLook(true, S.Look.Text, S.Look.TextOrigin, S.Look.TextSize);
		DrawSection(SectionOrder[NextSection++]);
	}

	glBindVertexArray(0);
	glUseProgram(0);
	glDisable(GL_CULL_FACE);
	glFrontFace(GL_CCW);
	glDepthMask(GL_TRUE);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	glActiveTexture(GL_TEXTURE0);
}
