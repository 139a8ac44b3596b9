// moxmediatypes.PixelFormat from a script: the FourCC constants and createPixelFormat.
var PixelFormat = moxmediatypes.PixelFormat;

check(PixelFormat.PIXELFORMAT_VUYA_4444_8U === 'vuya', 'the first constant');
check(PixelFormat.PIXELFORMAT_VUYA_4444_32F_709 === 'vUYa', 'a FourCC, not a descriptive name');
check(PixelFormat.PIXELFORMAT_V210_422_10U_709 === 'v211', 'the last constant');
var constants = Object.keys(PixelFormat).filter(function (key) { return key.indexOf('PIXELFORMAT_') === 0; });
check(constants.length === 37, '37 constants, not ' + constants.length);
constants.forEach(function (key) {
    var format = PixelFormat.createPixelFormat(PixelFormat[key]);
    check(format instanceof PixelFormat, key + ' gives a PixelFormat');
});
check(PixelFormat.createPixelFormat('zzzz') instanceof PixelFormat, 'an unknown FourCC still gives an object');
check(PixelFormat.createPixelFormat('\u00e9ab') instanceof PixelFormat, 'four UTF-8 bytes give an object');
['', 'abc', 'abcde', '\u00e9abc'].forEach(function (text) {
    check(PixelFormat.createPixelFormat(text) === null, '"' + text + '" gives null');
});
try {
    PixelFormat.PIXELFORMAT_VUYA_4444_8U = 'bgra';
    throw new Error('a constant took a value');
} catch (e) {
    check(e instanceof TypeError && PixelFormat.PIXELFORMAT_VUYA_4444_8U === 'vuya', 'constants are read-only');
}
try {
    new PixelFormat();
    throw new Error('PixelFormat has a constructor');
} catch (e) {
    check(e instanceof TypeError, 'new raised ' + e);
}
print('PixelFormat: all checks passed');
