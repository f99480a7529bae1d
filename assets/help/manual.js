// The editor opens pages/<topic>.htm, which leads here with the topic's section as the fragment. Where the editor had to
// ask with "?page=pages/<topic>.htm" instead, this finds the section: the one with that id, or the one that lists the
// topic among its data-topics. Without either the manual opens at its first page, which lists the rest.
const topic = /^pages\/(\w+)\.htm$/.exec(new URLSearchParams(location.search).get("page"))?.[1];
if (topic && !location.hash) {
    const section = document.getElementById(topic) ?? document.querySelector(`section[data-topics~="${topic}"]`);
    section?.scrollIntoView();
}
