#version 440

// Tint: the source's coverage in `color`, mixed with the source's own colour
// by the tint's alpha. Texels and `color` arrive premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 texel = texture(source, qt_TexCoord0);
    // 1/256 keeps nearly transparent texels from dividing by zero.
    vec3 sourceColor = texel.rgb / max(texel.a, 0.00390625);
    vec3 targetColor = color.rgb / max(color.a, 0.00390625);
    vec3 mixed = mix(sourceColor, targetColor, color.a);
    fragColor = vec4(mixed * texel.a, texel.a) * qt_Opacity;
}
