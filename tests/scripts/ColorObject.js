// moxmediatypes.ColorObject from a script: the constructor and its defaults, the four
// components and the tolerant equality.
var Color = moxmediatypes.ColorObject;
// A number rounded to single precision, as the components are stored.
function f(x) {
    return new Float32Array([x])[0];
}
function holds(color, red, green, blue, alpha, what) {
    check(color.red === f(red) && color.green === f(green) && color.blue === f(blue) && color.alpha === f(alpha),
          what + ': ' + [color.red, color.green, color.blue, color.alpha].join(' '));
}

holds(new Color(), 0, 0, 0, 1, 'the defaults');
holds(new Color(0.9, 0.5, 0.4, 1), 0.9, 0.5, 0.4, 1, 'four components');
holds(new Color(0.25), 0.25, 0, 0, 1, 'one component');

var color = new Color();
color.red = 2.5;
color.green = -1;
color.blue = 0.125;
color.alpha = 0;
holds(color, 2.5, -1, 0.125, 0, 'no range is enforced');

check(new Color(1, 0.5, 0.25, 1).equals(new Color(1.00000012, 0.5, 0.25, 1)), 'one float apart is equal');
check(!new Color(1, 0.5, 0.25, 1).equals(new Color(1.00000024, 0.5, 0.25, 1)), 'two floats apart is not');
check(!new Color(0.5, 0.5, 0.5, 1).equals(new Color(0.5001, 0.5, 0.5, 1)), '0.5 and 0.5001 differ');
check(new Color(0, 0, 0, 1).equals(new Color(1e-7, 0, 0, 1)), '0 and 1e-7 pass');
var nan = new Color(NaN);
check(!nan.equals(nan), 'a NaN component is not even equal to itself');
check(!color.equals(null) && !color.equals(new moxmediatypes.FrameRate()), 'other values are never equal');
try {
    new Color('red');
    throw new Error('text was taken as a component');
} catch (e) {
    check(e.name === 'ParameterError', 'text as a component raised ' + e);
}
print('ColorObject: all checks passed');
