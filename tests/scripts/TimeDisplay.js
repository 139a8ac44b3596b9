// moxmediatypes.TimeDisplay from a script: the type code, the custom rate and equals.
var TimeDisplay = moxmediatypes.TimeDisplay;

var display = new TimeDisplay();
check(display.type === 999 && display.customFPS === 0, 'a new display follows the media');
display.type = 998;
check(display.customFPS === 30, 'a display made custom by its type keeps 30');

var custom = new TimeDisplay();
custom.customFPS = 24;
check(custom.type === 998 && custom.customFPS === 24, 'setting the rate makes the display custom');
custom.type = 998;
check(custom.customFPS === 24, 'the custom type keeps the rate');
custom.type = 101;
check(custom.customFPS === 0, 'another type reads no custom rate');
custom.type = 998;
check(custom.customFPS === 30, 'the rate went back to 30');
custom.customFPS = 0;
check(custom.type === 998 && custom.customFPS === 0, 'a custom rate of 0 is kept');

display.type = 4294967396;
check(display.type === 100, 'the low 32 bits of the type');
display.type = -1;
check(display.type === -1, 'a negative code is kept');
display.type = 12345;
check(display.type === 12345, 'a code that names no display is kept');

var a = new TimeDisplay(), b = new TimeDisplay();
check(a.equals(b), 'two new displays are equal');
a.customFPS = 24;
b.customFPS = 25;
check(!a.equals(b), 'custom displays of other rates differ');
b.customFPS = 24;
check(a.equals(b), 'custom displays of one rate are equal');
check(!a.equals(null) && !a.equals(new moxmediatypes.FrameRate()), 'other values are never equal');

try {
    a.customFPS = -1;
    throw new Error('a negative rate was taken');
} catch (e) {
    check(e.name === 'ParameterError', 'a negative rate raises a ParameterError, not ' + e);
}
print('TimeDisplay: all checks passed');
