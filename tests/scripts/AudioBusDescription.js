// moxmediatypes.AudioBusDescription from a script: name, layout (a new copy on every read)
// and type.
var Bus = moxmediatypes.AudioBusDescription;
var Layout = moxmediatypes.AudioChannelLayout;

check(Bus.TYPE_MAIN === 0 && Bus.TYPE_AUXILIARY === 1, 'the two bus types');
var bus = new Bus();
check(bus.name === '' && bus.layout.length === 0 && bus.type === 0, 'a new bus is empty');

bus.name = 'Surround 5.1 In';
check(bus.name === 'Surround 5.1 In', 'the name is kept');
bus.type = 7;
check(bus.type === 7, 'any type is kept');
bus.type = Bus.TYPE_AUXILIARY;

bus.layout = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_51);
var first = bus.layout, second = bus.layout;
check(first !== second, 'every read gives a new layout object');
check(first.length === 6 && first[0] === 100 && first[5] === 105, 'the layout is 5.1');
first.note = 'on the copy';
check(bus.layout.note === undefined, 'the copy is not the bus');

// The bus takes the labels of the object given, not the object: a format's layout object
// changed afterwards leaves the bus as it was.
var format = new moxmediatypes.AudioFormat();
bus.layout = format.channelLayout;
format.channelLayout = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_MONO);
check(bus.layout.length === 2 && bus.layout.description === 'Stereo', 'the bus kept stereo');

[null, new moxmediatypes.FrameRate()].forEach(function (value) {
    try {
        bus.layout = value;
        throw new Error('the bus took ' + value);
    } catch (e) {
        check(e.name === 'NullPointerError', 'a layout of another class raises, not ' + e);
    }
});
check(bus.layout.description === 'Stereo', 'the layout is unchanged');
print('AudioBusDescription: all checks passed');
