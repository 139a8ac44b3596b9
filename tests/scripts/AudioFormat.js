// moxmediatypes.AudioFormat from a script: the constructor, the bit-depth mapping, the
// sample rate and the format's own layout object.
var Format = moxmediatypes.AudioFormat;
var Layout = moxmediatypes.AudioChannelLayout;

check(Format.SAMPLETYPE_8 === 8 && Format.SAMPLETYPE_16 === 16 && Format.SAMPLETYPE_24 === 24 &&
      Format.SAMPLETYPE_32 === 32, 'the sample types are bit depths');

var format = new Format();
check(format.sampleRate === 44100 && format.bitDepth === 32, 'the defaults');
check(format.channelLayout.length === 2 && format.channelLayout[0] === 100 && format.channelLayout[1] === 101,
      'the default layout is stereo');

var given = new Format(96000, 12);
check(given.sampleRate === 96000 && given.bitDepth === 16, '96000 Hz at 12 bits reads 16 bits');
[[0, 8], [8, 8], [9, 16], [16, 16], [17, 24], [24, 24], [25, 32], [4294967295, 32]].forEach(function (entry) {
    given.bitDepth = entry[0];
    check(given.bitDepth === entry[1], entry[0] + ' bits reads ' + entry[1] + ', not ' + given.bitDepth);
});

// The constructor takes a rate of 0; the property refuses it.
var silent = new Format(0);
check(silent.sampleRate === 0, 'the constructor keeps 0');
raises(function () { silent.sampleRate = 0; }, TypeError, 'a sample rate of 0');
check(silent.sampleRate === 0, 'the rate is unchanged');
silent.sampleRate = 44100;
check(silent.sampleRate === 44100, 'another rate is kept');

// One layout object for the format's whole life.
var child = format.channelLayout;
child.note = 'mine';
Duktape.gc();
check(format.channelLayout === child && format.channelLayout.note === 'mine', 'the same layout object on every read');
format.channelLayout = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_51);
check(format.channelLayout === child && child.length === 6, 'setting the layout changes the same object');
check(child.description === '5.1 (L, R, C, LFE, Ls, Rs)', 'the child describes 5.1');
raises(function () { format.channelLayout = null; }, TypeError, 'a null layout');
raises(function () { format.channelLayout = new moxmediatypes.FrameRate(); }, TypeError, 'a layout of another class');
check(child.length === 6, 'refused layouts change nothing');

var withLayout = new Format(48000, 24, Layout.createAudioChannelLayout([102]));
check(withLayout.channelLayout.length === 1 && withLayout.channelLayout[0] === 102, 'a layout given to the constructor');
check(new Format(48000, 24, new moxmediatypes.FrameRate()).channelLayout.description === 'Stereo',
      'an object of another class gives stereo');
try {
    new Format(-1);
    throw new Error('a negative rate was taken');
} catch (e) {
    check(e.name === 'ParameterError', 'a negative rate raises a ParameterError, not ' + e);
}
print('AudioFormat: all checks passed');
