// moxmediatypes.AudioChannelMap from a script: the count, the mappings and the bound of
// the index (the count itself passes, anything above it raises).
var ChannelMap = moxmediatypes.AudioChannelMap;

check(ChannelMap.SOURCECHANNELINDEX_NOMATCH === -1 && ChannelMap.SOURCECHANNELINDEX_OUTOFRANGE === -2, 'the constants');
var map = new ChannelMap();
check(map.channelCount === 0, 'a new map has no channels');
check(map.getMapping(0) === ChannelMap.SOURCECHANNELINDEX_NOMATCH, 'the index equal to the count reads no match');
check(map.getMapping(-1) === -1, 'a negative index reads no match');
raises(function () { map.getMapping(1); }, 'ParameterError', 'an index above the count');
check(map.setMapping(0, 3) === true && map.channelCount === 0, 'setting at the count gives true and changes nothing');
check(map.setMapping(-1, 3) === true, 'setting at a negative index gives true');
raises(function () { map.setMapping(1, 3); }, 'ParameterError', 'setting above the count');

var copy = new ChannelMap(map);
check(copy.channelCount === 0, 'a copy of an empty map');
try {
    new ChannelMap(new moxmediatypes.FrameRate());
    throw new Error('a frame rate was taken as a map');
} catch (e) {
    check(e.name === 'NullPointerError', 'a map of another class raises, not ' + e);
}
raises(function () { map.getMapping('0'); }, 'ParameterError', 'text as an index');
print('AudioChannelMap: all checks passed');
