// Paints every texel that is not fully transparent in one flat colour: red when u_color_red is 255,
// blue when u_color_blue is 255; transparent texels are discarded. With an additive blend, a pixel
// covered by both sprites ends up with red and blue.
#ifdef GL_ES
precision mediump float;
#endif

uniform sampler2D u_texture;
uniform int u_color_red;
uniform int u_color_blue;

varying vec2 v_texCoord;

void main() {
    if (texture2D(u_texture, v_texCoord).a <= 0.0) discard;
    float red = u_color_red == 255 ? 1.0 : 0.0;
    float blue = u_color_blue == 255 ? 1.0 : 0.0;
    gl_FragColor = vec4(red, 0.0, blue, 1.0);
}
