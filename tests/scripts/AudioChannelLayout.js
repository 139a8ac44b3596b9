// moxmediatypes.AudioChannelLayout from a script: the two constant tables, the creation
// methods, the collection items and the descriptions.
function labels(layout) {
    var result = [];
    for (var i = 0; i < layout.length; ++i) result.push(layout[i]);
    return result.join(',');
}
var Layout = moxmediatypes.AudioChannelLayout;

// Label constants keep their table order, which is not the label order.
check(Layout.AUDIOCHANNELLABEL_DISCRETE === 0 && Layout.AUDIOCHANNELLABEL_FRONTLEFT === 100, 'label constants');
check(Layout.AUDIOCHANNELLABEL_TOPFRONTCENTER === 114 && Layout.AUDIOCHANNELLABEL_TOPFRONTRIGHT === 113,
      'top front center and right');
check(Layout.AUDIOCHANNELLABEL_PROXIMITYRIGHT === 142 && Layout.AUDIOCHANNELLABEL_AMBISONIC_W === 134, 'last labels');
check(Layout.CHANNELLAYOUT_MONO === 0 && Layout.CHANNELLAYOUT_51 === 4 && Layout.CHANNELLAYOUT_32_DISCRETE_CHANNELS === 90,
      'layout constants are rows');

var stereo = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_STEREO);
check(stereo instanceof Layout, 'a common layout is an AudioChannelLayout');
check(stereo.length === 2 && stereo.getLength() === 2, 'stereo has two channels');
check(stereo[0] === 100 && stereo.getByIndex(1) === 101, 'stereo is L R');
check(stereo[2] === -1 && stereo.getByIndex(-1) === -1 && stereo.getByIndex(2) === -1, 'outside the layout is -1');
check(stereo.description === 'Stereo', 'stereo is described as Stereo');

check(labels(Layout.createCommonAudioChannelLayout(19)) === '0,0,0,0', 'four discrete channels');
check(Layout.createCommonAudioChannelLayout(52).length === 8, 'eight discrete channels');
check(Layout.createCommonAudioChannelLayout(90).length === 32, 'thirty-two discrete channels');
check(Layout.createCommonAudioChannelLayout(91) === null && Layout.createCommonAudioChannelLayout(-1) === null,
      'no row outside 0 to 90');
var five1 = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_51);
check(labels(five1) === '100,101,102,103,104,105' && five1.description === '5.1 (L, R, C, LFE, Ls, Rs)', '5.1');
check(labels(Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_LEGACY51)) === '100,101,104,105,102,103',
      'legacy 5.1');

check(Layout.createAudioChannelLayout([]) === null, 'no labels, no layout');
var made = Layout.createAudioChannelLayout([100, 101, 103]);
check(labels(made) === '100,101,103' && made.description === '3 Channels (L R LFE)', 'a layout from labels');
// Any value becomes a label.
check(labels(Layout.createAudioChannelLayout([-5, 120, 2147483647])) === '-5,120,2147483647', 'any label value');

check(Layout.label(100) === 'Left' && Layout.label(Layout.AUDIOCHANNELLABEL_LOWFREQUENCY) === 'Low Frequency Effects',
      'label names');
check(Layout.label(120) === '', 'a value that is no label has no name');

try {
    new Layout();
    throw new Error('AudioChannelLayout has a constructor');
} catch (e) {
    check(e instanceof TypeError, 'new raises a TypeError, not ' + e);
}
try {
    Layout.createAudioChannelLayout([100, 1.5]);
    throw new Error('a fractional label was taken');
} catch (e) {
    check(e.name === 'ParameterError', 'a fractional label raises a ParameterError, not ' + e);
}
print('AudioChannelLayout: all checks passed');
