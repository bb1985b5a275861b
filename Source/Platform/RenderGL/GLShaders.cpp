/*
 * Compiles a vertex and a fragment source and links them into one program. Every failure returns 0
 * with the log as text, after deleting the GL objects made so far.
 */
#include "GLShaders.h"

#include "GLApi.h"

#include <string>

namespace
{
GLuint Compile(GLenum Stage, const char* Source, FString& OutError)
{
	const GLuint Shader = glCreateShader(Stage);
	glShaderSource(Shader, 1, &Source, nullptr);
	glCompileShader(Shader);
	GLint Ok = GL_FALSE;
	glGetShaderiv(Shader, GL_COMPILE_STATUS, &Ok);
	if (Ok != GL_TRUE)
	{
		GLint Length = 0;
		glGetShaderiv(Shader, GL_INFO_LOG_LENGTH, &Length);
		// GL's length counts the closing null. At least one byte is kept, so the buffer is never
		// empty when there is no log.
		std::string Log(size_t(Length > 0 ? Length : 1), '\0');
		glGetShaderInfoLog(Shader, GLsizei(Log.size()), nullptr, Log.data());
		OutError = FString::FromUtf8(("shader: " + std::string(Log.c_str())).c_str());
		glDeleteShader(Shader);
		return 0;
	}
	return Shader;
}
}

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the part inside clip space is
// exactly the viewport.
const char* const HVGL::FullScreenVertexShader = R"(#version 330 core
void main()
{
	vec2 P = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
	gl_Position = vec4(P * 2.0 - 1.0, 0.0, 1.0);
}
)";

uint32 HVGL::BuildProgram(const char* VertexSource, const char* FragmentSource, FString& OutError)
{
	const GLuint Vertex = Compile(GL_VERTEX_SHADER, VertexSource, OutError);
	if (!Vertex)
	{
		return 0;
	}
	const GLuint Fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource, OutError);
	if (!Fragment)
	{
		glDeleteShader(Vertex);
		return 0;
	}
	const GLuint Program = glCreateProgram();
	glAttachShader(Program, Vertex);
	glAttachShader(Program, Fragment);
	glLinkProgram(Program);
	// Attached shaders are only marked for deletion here; GL frees them together with the program.
	glDeleteShader(Vertex);
	glDeleteShader(Fragment);
	GLint Ok = GL_FALSE;
	glGetProgramiv(Program, GL_LINK_STATUS, &Ok);
	if (Ok != GL_TRUE)
	{
		GLint Length = 0;
		glGetProgramiv(Program, GL_INFO_LOG_LENGTH, &Length);
		std::string Log(size_t(Length > 0 ? Length : 1), '\0');
		glGetProgramInfoLog(Program, GLsizei(Log.size()), nullptr, Log.data());
		OutError = FString::FromUtf8(("link: " + std::string(Log.c_str())).c_str());
		glDeleteProgram(Program);
		return 0;
	}
	return Program;
}
