#version 440

// A mask picture in one opaque colour. The picture is taken at the item's
// size in whole pixels, each cell holding the picture's coverage at the
// cell's centre in 8 bits, and every pixel shows the cell it falls on, so
// that the edges sit on the item's own grid wherever the item lies. Only the
// picture's alpha counts; `color` arrives premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
    // The cells across and down the item.
    vec2 cells;
    // Where the picture lies in the item, as fractions of its size: x, y,
    // width, height.
    vec4 picture;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 cell = min(floor(qt_TexCoord0 * cells), cells - 1.0);
    vec2 at = ((cell + 0.5) / cells - picture.xy) / picture.zw;
    float coverage = 0.0;
    if (all(greaterThanEqual(at, vec2(0.0))) && all(lessThan(at, vec2(1.0))))
        coverage = floor(texture(source, at).a * 255.0 + 0.5) / 255.0;
    fragColor = vec4(color.rgb, 1.0) * coverage * qt_Opacity;
}
