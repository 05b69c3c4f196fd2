#version 440

// One pass of a separable Gaussian blur: `radius` pixels to either side along
// `texelStep` (one item pixel in texture coordinates, along x or y), with a
// standard deviation of a third of the radius. `brightness` is added to the
// result's colour (premultiplied, so in proportion to its alpha).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 texelStep;
    float radius;
    float brightness;
};

layout(binding = 1) uniform sampler2D source;

// Taps to either side; a larger radius spaces them wider. The loop has a
// fixed length for GLSL ES.
const int maxTaps = 32;

void main()
{
    float sigma = max(radius / 3.0, 0.001);
    float spacing = max(1.0, radius / float(maxTaps));
    vec4 sum = texture(source, qt_TexCoord0);
    float total = 1.0;
    for (int i = 1; i <= maxTaps; ++i) {
        float x = float(i) * spacing;
        if (x > radius)
            break;
        float weight = exp(-(x * x) / (2.0 * sigma * sigma));
        sum += weight * (texture(source, qt_TexCoord0 + texelStep * x) + texture(source, qt_TexCoord0 - texelStep * x));
        total += 2.0 * weight;
    }
    vec4 color = sum / total;
    color.rgb = min(color.rgb + brightness * color.a, vec3(color.a));
    fragColor = color * qt_Opacity;
}
