// The editor asks for a topic with "?page=pages/<topic>.htm", and every topic is the id of a section. The quick starts
// for particular hosts share one section. Without a query the manual opens at its first page, which lists the rest.
const topic = /^pages\/(\w+)\.htm$/.exec(new URLSearchParams(location.search).get("page"))?.[1];
if (topic && !location.hash) {
    const shared = topic.startsWith("quickstart_") ? document.getElementById("quickstart_hosts") : null;
    (document.getElementById(topic) ?? shared)?.scrollIntoView();
}
